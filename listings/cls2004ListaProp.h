#pragma once
// The descriptive properties of a configurable listing (number, title, notes,
// subject, menu placement, kind, alert settings, access password, SQL and
// authorship) and their five texts in the listing's stored definition: the
// 583-position property record, the title and notes, the SQL, the alert SQL
// and the authorship record. Definitions in the older form (the record with
// its fields 300 positions lower) are read and rewritten in the current one.
//
// The access password is stored as a salted hash; the enciphered passwords of
// older definitions are read with the installation's listing key.
#include "platform/report/DefinitionContainer.h"
#include "platform/sys/Acessores.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QString>

class cls2004ListaProp {
public:
  // The page texts of the definition that hold the property texts.
  static inline const QString TextoRegisto = QStringLiteral("FooterString1");
  static inline const QString TextoTitulo = QStringLiteral("FooterString2");
  static inline const QString TextoAutoria = QStringLiteral("FooterString3");
  static inline const QString TextoSql = QStringLiteral("HeaderString3");
  static inline const QString TextoSqlAntigo = QStringLiteral("HeaderString1");
  static inline const QString TextoTituloAntigo = QStringLiteral("HeaderString2");
  static inline const QString TextoSqlAlerta = QStringLiteral("AlertSQL");

  cls2004ListaProp();
  // The properties of a new listing (Numero, the password, the notes and the kind are kept).
  bool Iniciar();
  // A definition in the older form is rewritten in place in the current one.
  bool LoadDadosListagem(DefinitionContainer &d);
  // Writes the five texts; `tabela` names the listings table ("Listagens").
  void SaveDadosListagem(DefinitionContainer &d, const QString &tabela);
  // The whole record as written (tests and the designer's checks).
  QString Registo() const;

  // The listings table of TipoUso, and back.
  QString Tabela() const;
  void setTabela(const QString &nome);

  // The password typed; a definition read back holds only its hash.
  QString Senha() const { return m_senha; }
  void setSenha(const QString &s);
  bool TemSenha() const { return !m_senha.trimmed().isEmpty() || !m_senhaGuardada.isEmpty(); }
  // Whether the text typed is the listing's password: its first 8 characters, case and blanks included.
  bool VerificaSenha(const QString &escrita) const;
  // The listing key that deciphers the passwords of older definitions.
  static QString ChaveSenhas();

  int Numero() const { return m_numero; }
  // A number given by the caller stands for the next read of an older record
  // that holds none; one left by an earlier read does not.
  void setNumero(int n) {
    m_numero = n;
    m_numeroDado = true;
  }
  QV_MEMBRO_REF(QString, Titulo, m_titulo)
  QV_MEMBRO_REF(QString, Observacoes, m_observacoes)
  QV_MEMBRO_REF(QString, Referente, m_referente)
  QV_MEMBRO_REF(QString, SubGrupo, m_subGrupo)
  QV_MEMBRO_REF(int, Menu, m_menu)
  QV_MEMBRO_REF(QString, NomeMenu, m_nomeMenu)
  QV_MEMBRO_REF(QDate, DATA, m_data)
  QV_MEMBRO_REF(QString, Versao, m_versao)
  QV_MEMBRO_REF(int, AppID, m_appId)
  QV_MEMBRO_REF(int, EcraDestino, m_ecraDestino)
  QV_MEMBRO_REF(int, AutoVerDisable, m_autoVerDisable)
  QV_MEMBRO_REF(int, AutoVer, m_autoVer)
  QV_MEMBRO_REF(int, TipoListagem, m_tipoListagem)
  QV_MEMBRO_REF(bool, Alerta, m_alerta)
  QV_MEMBRO_REF(int, TipoResultado, m_tipoResultado)
  QV_MEMBRO_REF(int, Resultado, m_resultado)
  QV_MEMBRO_REF(int, Operacao, m_operacao)
  QV_MEMBRO_REF(QString, Mensagem, m_mensagem)
  QV_MEMBRO_REF(bool, UsaQRCode, m_usaQr)
  QV_MEMBRO_REF(QString, cmdSQL, m_sql)
  QV_MEMBRO_REF(QString, SQLAlerta, m_sqlAlerta)
  QV_MEMBRO_REF(QString, AutorCopyright, m_autorCopyright)
  QV_MEMBRO_REF(QString, AutorNome, m_autorNome)
  QV_MEMBRO_REF(bool, TemLogotipo, m_temLogotipo)
  QV_MEMBRO_REF(bool, TemImagem, m_temImagem)
  QV_MEMBRO_REF(bool, TemIcon, m_temIcon)
  QV_MEMBRO_REF(int, VerListagem, m_verListagem)
  int TipoUso() const { return m_tipoUso; }
  bool OldVersao() const { return m_oldVersao; }
  QString Msg() const { return m_msg; }

  // The defaults a new listing takes from the session.
  int appIdInterna = 4;
  QString empresaNome, utilizadorNome;
  QDate hoje; // null: today by the clock below
  // The caller's, outliving the properties: the windows and the report give
  // the session's; the system's stands only where the listing is run or read
  // for its command (no date shown or stored) or without a session (tests).
  const Relogio *relogio = &Relogio::sistema();

private:
  QString senhaGuardada() const;
  QString enchimento() const;
  QDate dia() const { return hoje.isValid() ? hoje : relogio->hoje(); }

  int m_numero = 0, m_menu = 0, m_appId = 4, m_ecraDestino = 0, m_autoVerDisable = 0, m_autoVer = 0, m_tipoUso = 1,
      m_tipoListagem = 0, m_tipoResultado = 0, m_resultado = 0, m_operacao = 0, m_verListagem = 4;
  bool m_numeroDado = false;
  bool m_alerta = false, m_usaQr = false, m_temLogotipo = false, m_temImagem = false, m_temIcon = false,
       m_oldVersao = false;
  QString m_titulo, m_observacoes, m_referente, m_subGrupo, m_nomeMenu, m_versao, m_reservado, m_mensagem, m_sql,
      m_sqlAlerta, m_autorCopyright, m_autorNome, m_msg;
  QDate m_data;
  QString m_senha;         // typed in this session (clear, never stored)
  QString m_senhaGuardada; // the stored hash
};
