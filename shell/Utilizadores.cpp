#include "Utilizadores.h"

#include "cls2004UserGab.h"
#include "core/Cls2001Criptar.h"
#include "core/RotinasFormato.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "core/cls2004Criptar.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/AppSettings.h"

#include <QDate>
#include <QSqlRecord>

namespace Utilizadores {

namespace {

struct Permissao {
  int tab; // -1: no box
  const char *legenda;
};

// Tabs: 0 "Gerais", 1 "Tabelas", 2 "Funcionários", 3 "Processamentos/Mapas".
const Permissao kPermissoes[NumPermissoes] = {
    {0, "Menu de Configurações"},
    {0, "Gestão de Utilizadores"},
    {0, "Gestão de Listagens Personalizadas"},
    {-1, ""},
    {0, "Calendário Empresa"},
    {0, "Períodos de Processamento"},
    {0, "Registar Modelos de Recibos"},
    {0, "Editar Modelos de Recibos"},
    {0, "Menu Operações Especiais"},
    {0, "Utilizar Comandos SQL"},
    {0, "Importação de Dados (*.mdb)"},
    {0, "Exportação de Dados (*.mdb)"},
    {0, "Actualizar Base de Dados"},
    {0, "Edição Manual de Recibos"},
    {0, "Eliminar de Recibos"},
    {0, "Integrações para Contabilidade"},
    {0, "Iniciar Ano de Processamento"},
    {1, "Menu Tabelas"},
    {1, "Sub-Menu EMPRESA"},
    {1, "Situação Func."},
    {1, "Cat.Profissionais"},
    {1, "Tipos de Contrato"},
    {1, "Reg.Duração Trab."},
    {1, "Situação Profissional"},
    {1, "Estabelecimentos"},
    {1, "Locais de Trabalho"},
    {1, "Secções"},
    {1, "Centros Analiticos"},
    {1, "Centros Custo"},
    {1, "Contas Bancárias"},
    {1, "Sub-Menu S.SOCIAL"},
    {1, "Regimes Contr."},
    {1, "Tipo Remuneração"},
    {1, "C.R.S.Social"},
    {1, "Sub-Menu ESTADO"},
    {1, "Tabelas IRS"},
    {1, "Bairros Fiscais"},
    {1, "Sub-Menu OFICIAIS"},
    {1, "I.R.C.T."},
    {1, "C.N.P."},
    {1, "Habl. Académicas"},
    {1, "Sub-Menu OUTRAS"},
    {1, "Países"},
    {1, "Freguesias"},
    {1, "Estado Civil"},
    {1, "Grupos Remuneração"},
    {1, "Tipos de Falta"},
    {1, "Natureza Jurídica"},
    {1, "Arq. Identificação"},
    {1, "INSTITUIÇÕES"},
    {1, "Ass. Patronais"},
    {1, "Sindicatos"},
    {1, "Seguradoras"},
    {1, "Bancos"},
    {2, "Menu Funcionários"},
    {2, "Remunerações"},
    {2, "Gerir Remunerações"},
    {2, "Fichas Funcionários"},
    {2, "Manutenção de Funcionários"},
    {2, "Ver Remunerações de Funcionários"},
    {2, "Acesso a Cadasto"},
    {2, "Manutenção do cadastro"},
    {2, "Acções de Formação"},
    {2, "Manutenção Acções de Formação"},
    {2, "Marcação de Faltas"},
    {2, "Registo de Férias"},
    {2, "Extratos de Vencimentos"},
    {2, "Resumo de Faltas"},
    {3, "Menu Processamentos"},
    {3, "Gerir Recibos"},
    {3, "Reclassificar Recibos"},
    {3, "Analizar Reclassificações "},
    {3, "Lista Rem.Recibos"},
    {3, "Mapa de Processamento"},
    {3, "Menu MAPAS"},
    {3, "Mapa de Seg. Social"},
    {3, "Mapa do Q.Pessoal"},
    {3, "Transf. Bancárias"},
    {0, "Intervenções/Recalculos"},
    {0, "Anexo J - Decl. Anual"},
    {2, "Registo de Horas Extras"},
    {2, "Plano de Trabalho"},
    {2, "Diario de Remunerações"},
    {2, "Plano de Férias"},
    {3, "Bloqueia Acesso às Listagens "},
    {1, "Classes de Prémios"},
    {0, "Configurar listas de e-mails"},
    {0, "Utilizar listas de e-mails"},
};

} // namespace

QString LegendaPermissao(int n) {
  return n >= 0 && n < NumPermissoes ? QString::fromUtf8(kPermissoes[n].legenda) : QString();
}

int PastaPermissao(int n) {
  return n >= 0 && n < NumPermissoes ? kPermissoes[n].tab : -1;
}

namespace {

void falha(QString *erro, const QString &texto) {
  if (erro)
    *erro = texto;
}

// The day a row is written, as the session's clock gives it.
QString hoje() {
  return Sessao::atual().relogio->hoje().toString(QStringLiteral("yyyy-MM-dd"));
}

// The two fixed words of the permission-row key words (three and two letters).
QString palavraA() {
  return AppSettings::installationKey(QStringLiteral("ChavePermissoesA"), QStringLiteral("qvt"));
}
QString palavraB() {
  return AppSettings::installationKey(QStringLiteral("ChavePermissoesB"), QStringLiteral("ue"));
}

} // namespace

QString ChaveCodigos() {
  return AppSettings::installationKey(QStringLiteral("ChaveCodigosUtilizador"), QStringLiteral("vrox"));
}

QString CifraCodigo(const QString &codigo) {
  Cls2001Criptar c;
  c.DoEncrypta(codigo.trimmed().toUpper(), ChaveCodigos());
  return c.texto();
}

QString CifraNivel(const QString &nivel, const QString &codigo) {
  Cls2001Criptar c;
  c.DoEncrypta(nivel, codigo.trimmed().toUpper());
  return c.texto();
}

QString ControloUtilizador(const QString &codigo) {
  const QString cod = codigo.trimmed().toUpper();
  const QString enchimento =
      AppSettings::installationKey(QStringLiteral("ControloUtilizadorEnchimento"), QStringLiteral("QVRTX"));
  const QString sufixo =
      AppSettings::installationKey(QStringLiteral("ControloUtilizadorSufixo"), QStringLiteral("417"));
  QString texto = cod.left(5);
  if (texto.size() < 5)
    texto += enchimento.left(5 - texto.size());
  Cls2001Criptar c;
  c.DoEncrypta(texto + sufixo, cod);
  return c.CodigoSeguranca();
}

QString ControloPermissoes(int idEmp, int idUsr, const QString &permissoes) {
  const QString a = QString::number(idEmp) + palavraA() + QString::number(idUsr);
  const QString b = QString::number(idUsr) + palavraB() + QString::number(idEmp);
  cls2004Criptar p;
  p.DoEncrypta(permissoes.trimmed(), a);
  cls2004Criptar v;
  v.DoEncrypta(p.CodigoSeguranca(), b);
  return v.texto();
}

bool PermissoesValidas(int idEmp, int idUsr, const QString &permissoes, const QString &valida) {
  const QString b = QString::number(idUsr) + palavraB() + QString::number(idEmp);
  cls2004Criptar v;
  v.DoDescrypta(valida.trimmed(), b);
  if (!v.Valido())
    return false;
  const QString a = QString::number(idEmp) + palavraA() + QString::number(idUsr);
  cls2004Criptar p;
  p.DoEncrypta(permissoes.trimmed(), a);
  return p.Valido() && v.texto() == p.CodigoSeguranca();
}

QString HashSenhaUtilizador(const QString &senha) {
  return HashSenha(senha.trimmed().toUpper());
}

bool CriaUtilizador(DbConnection &c, const QString &codigo, const QString &nome, const QString &nivel,
                    const QString &senha, int *id, QString *erro) {
  const QString cod = codigo.trimmed().toUpper();
  if (cod.isEmpty() || cod.size() > 10) {
    falha(erro, QStringLiteral("O código do utilizador tem de ter de 1 a 10 caracteres."));
    return false;
  }
  if (senha.trimmed().isEmpty()) {
    falha(erro, QStringLiteral("A senha não pode ficar vazia."));
    return false;
  }
  const QString hash = HashSenhaUtilizador(senha);
  if (hash.isEmpty()) {
    falha(erro, QStringLiteral("FALHA AO PROTEGER A SENHA."));
    return false;
  }
  // The level string's own active flag (a supervisor is active too).
  const bool activo = nivel.startsWith(QLatin1Char('1')) || nivel.mid(1, 1) == QStringLiteral("1");
  const QVariant novo = c.insertReturningId(
      QStringLiteral(
          "INSERT INTO Users (CodUsr, NomeUsr, NivelUsr, PwdUsr, NumUsr, ActivoUsr) VALUES (?, ?, ?, ?, ?, ?)"),
      {cod, nome.trimmed().left(50), CifraNivel(nivel, cod), hash, CifraCodigo(cod), activo ? 1 : 0},
      QStringLiteral("IdUsr"));
  if (!novo.isValid()) {
    falha(erro, QStringLiteral("FALHA AO CRIAR O UTILIZADOR: %1").arg(c.lastError()));
    return false;
  }
  if (id)
    *id = novo.toInt();
  return true;
}

bool CriaPrimeiroSupervisor(DbConnection &c, const QString &codigo, const QString &senha, QString *erro) {
  const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Users"));
  if (!n.isValid()) {
    falha(erro, QStringLiteral("FALHA NO ACESSO À TABELA DE UTILIZADORES: %1").arg(c.lastError()));
    return false;
  }
  if (n.toInt() > 0) {
    falha(erro, QStringLiteral("A base de dados já tem utilizadores."));
    return false;
  }
  return CriaUtilizador(c, codigo, QStringLiteral("SUPERVISOR"), QStringLiteral("111110"), senha, nullptr, erro);
}

bool GravaPermissoes(DbConnection &c, int idUsr, int idEmp, const QString &permissoes, QString *erro) {
  const QString p = permissoes.trimmed().left(500);
  DbTransaction tx(c);
  const QString dia = hoje();
  const QString quem = Sessao::atual().CodUtilizador.left(10);
  bool ok = c.exec(QStringLiteral("DELETE FROM UsersEmp WHERE IdUsr = ? AND IdEmp = ?"), {idUsr, idEmp}) &&
            c.exec(QStringLiteral("INSERT INTO UsersEmp (IdUsr, IdEmp, PermiUsr, ValidaUsr, Registo, ControloUser, "
                                  "ControloData) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {idUsr, idEmp, p, ControloPermissoes(idEmp, idUsr, p), dia, quem, dia}) &&
            tx.commit();
  if (!ok)
    falha(erro, QStringLiteral("FALHA AO GRAVAR AS PERMISSÕES: %1").arg(c.lastError()));
  return ok;
}

bool AlteraSenha(DbConnection &c, int idUsr, const QString &novaSenha, QString *erro) {
  if (novaSenha.trimmed().isEmpty()) {
    falha(erro, QStringLiteral("A senha não pode ficar vazia."));
    return false;
  }
  const QString hash = HashSenhaUtilizador(novaSenha);
  if (hash.isEmpty()) {
    falha(erro, QStringLiteral("FALHA AO PROTEGER A SENHA."));
    return false;
  }
  // The password alone: the row's other columns stay as they are.
  if (!c.exec(QStringLiteral("UPDATE Users SET PwdUsr = ? WHERE IdUsr = ?"), {hash, idUsr})) {
    falha(erro, QStringLiteral("FALHA AO ACTUALIZAR UTILIZADORES: %1").arg(c.lastError()));
    return false;
  }
  return true;
}

Senha ConfereSenha(const QString &guardada, const QString &codigo, const QString &senha, bool *refazer) {
  if (refazer)
    *refazer = false;
  if (EHashSenha(guardada)) {
    if (VerificaSenha(senha.toUpper(), guardada))
      return Senha::Certa;
    // A hash written before letters' case stopped counting holds the password
    // with its own case: typed so, it is right, and gives way to the new form.
    if (!VerificaSenha(senha, guardada))
      return Senha::Errada;
    if (refazer)
      *refazer = true;
    return Senha::Certa;
  }
  Cls2001Criptar pw;
  pw.DoDescrypta(guardada, codigo.trimmed().toUpper());
  if (!pw.Valido())
    return Senha::Adulterada;
  if (pw.texto().toUpper() != senha.toUpper())
    return Senha::Errada;
  if (refazer)
    *refazer = true;
  return Senha::Certa;
}

Verificacao VerificaUtilizador(DbConnection &c, const QString &codigoEscrito, const QString &senhaEscrita,
                               Regra regra) {
  Verificacao v;
  // The log-in reads the code in capitals and the password without the blanks
  // around it; the change of user takes the code and the password as typed
  // (the code only trimmed), so a blank typed around the password is wrong.
  const bool entrada = regra == Regra::Entrada;
  const QString senha = entrada ? senhaEscrita.trimmed() : senhaEscrita;
  const QString codigo = entrada ? codigoEscrito.trimmed().toUpper() : codigoEscrito.trimmed();
  if (codigo.isEmpty())
    return v;
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT * FROM Users WHERE CodUsr = ?"), {codigo})) {
    v.resposta = Verificacao::Falhou;
    v.erro = c.lastError();
    return v;
  }
  if (!q.next())
    return v;
  const QSqlRecord r = q.record();
  q.finish();
  auto col = [&](const char *n) { return r.value(QLatin1String(n)).toString().trimmed(); };

  // The plain code is only the search key: the ciphered one must name the same
  // user, as the password ciphered under the code once bound it to the code.
  Identidade &i = v.utilizador;
  Cls2001Criptar cod;
  cod.DoDescrypta(col("NumUsr"), ChaveCodigos());
  i.codigo = cod.texto().trimmed().toUpper();
  v.codigoLido = true;
  if (!cod.Valido() || i.codigo != codigo.toUpper())
    return v;
  const QString guardada = col("PwdUsr");
  bool refazer = false;
  if (ConfereSenha(guardada, codigo, senha, &refazer) != Senha::Certa)
    return v;
  v.senhaCerta = true;
  i.nome = col("NomeUsr");
  i.email = col("EmailUsr");
  const auto margem = [&](const char *n) { return float(CV2004RotinasBase::ValorDeTexto(col(n)).toDouble()); };
  i.margemTopo = margem("MarginTop");
  i.margemBaixo = margem("MarginBottom");
  i.margemEsquerda = margem("MarginLeft");
  i.margemDireita = margem("MarginRight");
  Cls2001Criptar nivel;
  nivel.DoDescrypta(col("NivelUsr"), codigo);
  if (!nivel.Valido())
    return v;
  const int id = col("IdUsr").toInt();
  v.nivelValido = true;
  i.id = id;
  i.nivel = nivel.texto();
  // The row is whole and the password right: a ciphered password, which can
  // be read back, or a hash of the older form gives way to the hash now,
  // whether or not the user may enter.
  if (refazer) {
    const QString hash = HashSenhaUtilizador(senha);
    if (!hash.isEmpty())
      c.exec(QStringLiteral("UPDATE Users SET PwdUsr = ? WHERE IdUsr = ?"), {hash, id});
  }
  cls2004UserGab flags;
  flags.RegistarPermissao(nivel.texto());
  if (!flags.Activo())
    return v;
  i.codigo = codigo;
  v.resposta = Verificacao::Aceite;
  return v;
}

void AssumeIdentidade(cls2004UserGab &u, const Identidade &i) {
  u.setCodigo(i.codigo);
  u.setnome(i.nome);
  u.RegistarPermissao(i.nivel);
  u.setUserID(i.id);
  u.setemail(i.email);
}

} // namespace Utilizadores
