#include "frmGestUsers.h"
#include "PermissoesEmpresa.h"
#include "RecordWindow.h"
#include "RegistoJanelas.h"
#include "Utilizadores.h"
#include "cls2004UserGab.h"
#include "core/Cls2001Criptar.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QValidator>

namespace frmGestUsers {

namespace {

const QString kTitulo = QStringLiteral("UTILIZADORES");
constexpr int kMaxCodigo = 10;
constexpr int kMaxNome = 50;

// User codes are kept in capitals: the log-in looks a user up by the code in
// capitals, and codes differing only in case must not be two users.
class CodigoMaiusculas : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString &input, int &) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

QString semApostrofos(QString t) {
  return t.replace(QLatin1Char('\''), QChar(0x00B4));
}

GridColumn coluna(const QString &chave, const QString &legenda, int largura, bool visivel,
                  const QString &descricao = QString(), const QString &prefixo = QString()) {
  GridColumn c;
  c.key = chave;
  c.dataField = chave;
  c.caption = legenda;
  c.width = largura;
  c.visible = visivel;
  c.description = descricao;
  c.groupPrefix = prefixo;
  return c;
}

PermissoesEmpresa *area(const RecordWindow &w) {
  return w.findChild<PermissoesEmpresa *>(QStringLiteral("FrPermi"));
}
QLineEdit *caixaNome(const RecordWindow &w) {
  return w.findChild<QLineEdit *>(QStringLiteral("EcrTxt_0"));
}
QCheckBox *flag(const RecordWindow &w, int i) {
  return w.findChild<QCheckBox *>(QStringLiteral("EcrFlag_%1").arg(i));
}
QCheckBox *todas(const RecordWindow &w) {
  return w.findChild<QCheckBox *>(QStringLiteral("chkTudo"));
}

QString codigoDaCaixa(const RecordWindow &w) {
  QString c = w.Codigo()->text();
  while (!c.isEmpty() && c.back().isSpace())
    c.chop(1);
  return semApostrofos(c.trimmed().toUpper());
}

// The level string of a stored row ("000000" when it does not decipher under its code).
QString nivelGuardado(const QString &nivelCifrado, const QString &codigo) {
  Cls2001Criptar c;
  c.DoDescrypta(nivelCifrado.trimmed(), codigo.trimmed().toUpper());
  return ((c.Valido() ? c.texto() : QString()) + QStringLiteral("000000")).left(6);
}

QString nivelDaFicha(const RecordWindow &w) {
  QString n;
  for (int i = 0; i < 6; ++i)
    n += flag(w, i)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
  return n;
}

// How many users other than idUsr hold the unrestricted (supervisor) flag,
// which also makes them active.
int outrosSupervisores(DbConnection &cn, int idUsr, bool *ok) {
  QSqlQuery q;
  *ok = cn.query(q, QStringLiteral("SELECT IdUsr, CodUsr, NivelUsr FROM Users WHERE IdUsr <> ?"), {idUsr});
  int n = 0;
  while (*ok && q.next())
    if (nivelGuardado(q.value(2).toString(), q.value(1).toString()).at(0) == QLatin1Char('1'))
      ++n;
  return n;
}

// The permission string a user works with in a company: the company's own row,
// or the default row for a user of all companies; a row that fails its
// control value grants nothing.
QString permissoesDe(DbConnection &cn, int idUsr, int idEmp, bool todasEmpresas) {
  const QString sql = QStringLiteral("SELECT PermiUsr, ValidaUsr FROM UsersEmp WHERE IdUsr = ? AND IdEmp = ?");
  for (int e : {idEmp, 0}) {
    if (e == 0 && e != idEmp && !todasEmpresas)
      break;
    QSqlQuery q;
    if (cn.query(q, sql, {idUsr, e}) && q.next()) {
      const QString p = q.value(0).toString().trimmed();
      return Utilizadores::PermissoesValidas(e, idUsr, p, q.value(1).toString().trimmed()) ? p : QString();
    }
    if (e == idEmp && idEmp == 0)
      break;
  }
  return QString();
}

bool temUm(const QString &s, int n) {
  return n < s.size() && s.at(n) == QLatin1Char('1');
}

// A user who maintains users without being a supervisor grants no flag and
// no permission that he does not hold himself; what the edited user already
// had stays as it was.
bool limitesDoEditor(RecordWindow &w, DbConnection &cn, bool novo, QString &erro) {
  const cls2004UserGab &eu = cls2004UserGab::atual();
  if (eu.Supervisor())
    return true;
  const int id = novo ? 0 : w.IdRegisto().toInt();
  QString nivelAntes(QStringLiteral("000000"));
  if (!novo) {
    QSqlQuery q;
    if (cn.query(q, QStringLiteral("SELECT CodUsr, NivelUsr FROM Users WHERE IdUsr = ?"), {id}) && q.next())
      nivelAntes = nivelGuardado(q.value(1).toString(), q.value(0).toString());
  }
  const bool meus[6] = {false, eu.Activo(), eu.TodasEmp(), eu.CfgEmp(), eu.CfgAno(), eu.GerirDoc()};
  const QString nivel = nivelDaFicha(w);
  for (int i = 0; i < 6; ++i)
    if (nivel.at(i) == QLatin1Char('1') && nivelAntes.at(i) != QLatin1Char('1') && !meus[i]) {
      erro = QStringLiteral("Não pode atribuir o acesso \"%1\", que não tem.").arg(LegendaFlag(i));
      return false;
    }
  if (novo)
    return true;
  const PermissoesEmpresa *a = area(w);
  for (int e = 0; e < a->Entradas().size(); ++e) {
    if (!a->Marcada(e))
      continue;
    const PermissoesEmpresa::Entrada &en = a->Entradas().at(e);
    const QString antes = permissoesDe(cn, id, en.idEmp, false);
    const QString minhas = permissoesDe(cn, eu.UserID(), en.idEmp, eu.TodasEmp());
    for (int n = 0; n < PermissoesEmpresa::kNumPermissoes; ++n)
      if (n != 3 && temUm(en.permissoes, n) && !temUm(antes, n) && !temUm(minhas, n)) {
        erro = QStringLiteral("Não pode atribuir a permissão \"%1\" (%2), que não tem.")
                   .arg(PermissoesEmpresa::Legenda(n).trimmed(), a->Lista()->item(e)->text());
        return false;
      }
  }
  return true;
}

bool regras(RecordWindow &w, DbConnection &cn, bool novo, QString &erro) {
  const QString codigo = codigoDaCaixa(w);
  const QString nome = semApostrofos(caixaNome(w)->text());
  if (codigo.size() > kMaxCodigo) {
    erro = QStringLiteral("O código do utilizador não pode ter mais de %1 caracteres.").arg(kMaxCodigo);
    return false;
  }
  if (nome.size() > kMaxNome) {
    erro = QStringLiteral("O nome do utilizador não pode ter mais de %1 caracteres.").arg(kMaxNome);
    return false;
  }
  const int id = novo ? -1 : w.IdRegisto().toInt();
  const QVariant iguais =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE UPPER(CodUsr) = ? AND IdUsr <> ?"), {codigo, id});
  if (!iguais.isValid()) {
    erro = cn.lastError();
    return false;
  }
  if (iguais.toInt() > 0) {
    erro = QStringLiteral("Já existe um utilizador com o código %1.").arg(codigo);
    return false;
  }
  if (!novo && !flag(w, 0)->isChecked()) {
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT CodUsr, NivelUsr FROM Users WHERE IdUsr = ?"), {id})) {
      erro = cn.lastError();
      return false;
    }
    if (q.next() && nivelGuardado(q.value(1).toString(), q.value(0).toString()).at(0) == QLatin1Char('1')) {
      bool ok = false;
      const int outros = outrosSupervisores(cn, id, &ok);
      if (!ok) {
        erro = cn.lastError();
        return false;
      }
      if (outros == 0) {
        erro = QStringLiteral("Este é o último supervisor activo: não pode deixar de ser \"Sem Restrições\".");
        return false;
      }
    }
  }
  return limitesDoEditor(w, cn, novo, erro);
}

bool grava(RecordWindow &w, DbConnection &cn, bool novo, QString &erro) {
  const QString codigo = codigoDaCaixa(w);
  const QString nome = semApostrofos(caixaNome(w)->text());
  const QString nivel = nivelDaFicha(w);
  if (novo) {
    // A new user's password is the code itself, set by someone else: the
    // first log-in asks the user to choose his own.
    int id = 0;
    return Utilizadores::CriaUtilizador(cn, codigo, nome, nivel, codigo, true, &id, &erro);
  }
  const int id = w.IdRegisto().toInt();
  // The code's ciphered copy, the level string and the row's check code all
  // depend on the code, so a changed code rewrites them together; the
  // password hash does not, and the user logs in with the new code and the
  // same password.
  QSqlQuery q(cn.handle());
  if (!cn.query(q,
                QStringLiteral("UPDATE Users SET CodUsr = ?, NomeUsr = ?, NivelUsr = ?, NumUsr = ?, Ctrl1Usr = ?, "
                               "ActivoUsr = ?, ControloUser = ?, ControloData = ? WHERE IdUsr = ?"),
                {codigo, nome, Utilizadores::CifraNivel(nivel, codigo), Utilizadores::CifraCodigo(codigo),
                 Utilizadores::ControloUtilizador(codigo),
                 nivel.at(0) == QLatin1Char('1') || nivel.at(1) == QLatin1Char('1') ? 1 : 0,
                 Sessao::atual().CodUtilizador.left(10), QDate::currentDate(), id})) {
    erro = cn.lastError();
    return false;
  }
  if (q.numRowsAffected() == 0) {
    erro = QStringLiteral("O utilizador foi eliminado entretanto; nada foi gravado.");
    return false;
  }
  return area(w)->GravaPermissoes(cn, id, &erro);
}

bool podeEliminar(RecordWindow &, DbConnection &cn, const QString &codigo, QString &motivo) {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IdUsr, CodUsr, NivelUsr FROM Users WHERE CodUsr = ?"), {codigo})) {
    motivo = cn.lastError();
    return false;
  }
  if (!q.next())
    return true;
  const int id = q.value(0).toInt();
  const cls2004UserGab &eu = cls2004UserGab::atual();
  if (id == eu.UserID() || codigo.trimmed().compare(eu.Codigo().trimmed(), Qt::CaseInsensitive) == 0) {
    motivo = QStringLiteral("Não pode eliminar o seu próprio utilizador.");
    return false;
  }
  if (nivelGuardado(q.value(2).toString(), q.value(1).toString()).at(0) == QLatin1Char('1')) {
    bool ok = false;
    const int outros = outrosSupervisores(cn, id, &ok);
    if (!ok) {
      motivo = cn.lastError();
      return false;
    }
    if (outros == 0) {
      motivo = QStringLiteral("Não pode eliminar o último supervisor activo.");
      return false;
    }
  }
  return true;
}

bool eliminaPermissoes(RecordWindow &, DbConnection &cn, const QString &codigo, QString &erro) {
  if (cn.exec(QStringLiteral("DELETE FROM UsersEmp WHERE IdUsr IN (SELECT IdUsr FROM Users WHERE CodUsr = ?)"),
              {codigo}))
    return true;
  erro = cn.lastError();
  return false;
}

void preparaJanela(RecordWindow &w) {
  QWidget *ficha = w.Ficha();
  w.Codigo()->setMaxLength(kMaxCodigo);
  w.Codigo()->setValidator(new CodigoMaiusculas(w.Codigo()));
  w.Pesquisa()->setMinimumWidth(160); // wide enough for a code typed or chosen

  auto *nome = new QLineEdit(ficha);
  nome->setObjectName(QStringLiteral("EcrTxt_0"));
  nome->setProperty("Tag", QStringLiteral("NomeUsr"));
  nome->setMaxLength(kMaxNome);

  auto *flags = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    auto *c = new QCheckBox(LegendaFlag(i), ficha);
    c->setObjectName(QStringLiteral("EcrFlag_%1").arg(i));
    flags->addWidget(c, i / 3, i % 3);
  }
  auto *tudo = new QCheckBox(QStringLiteral("Todas as Permissões"), ficha);
  tudo->setObjectName(QStringLiteral("chkTudo"));

  auto *permissoes = new PermissoesEmpresa(ficha);
  permissoes->seguirAlteracoes = [&w] { return w.SeguirAlteracoes(); };
  permissoes->marcarAlterada = [&w] { w.MarcarFichaAlterada(); };
  QObject::connect(tudo, &QCheckBox::clicked, permissoes, [&w, permissoes](bool marcado) {
    permissoes->TodasAsPermissoes();
    if (!marcado)
      return;
    for (int i = 0; i < 6; ++i)
      flag(w, i)->setChecked(true);
  });

  auto *linhaNome = new QHBoxLayout;
  linhaNome->addWidget(new QLabel(QStringLiteral("Nome"), ficha));
  linhaNome->addWidget(nome, 1);
  auto *l = new QVBoxLayout(ficha);
  l->addLayout(linhaNome);
  l->addLayout(flags);
  l->addWidget(tudo);
  l->addWidget(permissoes, 1);

  if (DbConnection *cn = w.Ligacao()) {
    QString erro;
    if (!permissoes->CarregaEmpresas(*cn, &erro)) {
      QString m = QStringLiteral("FALHA A LISTAR EMPRESAS");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
  }
}

void mostraPermissoes(RecordWindow &w, int idUsr) {
  PermissoesEmpresa *a = area(w);
  a->ActivaPermissoes(idUsr > 0);
  if (DbConnection *cn = w.Ligacao()) {
    QString erro;
    if (!a->CarregaPermissoes(*cn, idUsr, &erro)) {
      QString m = QStringLiteral("FALHA A LER AS PERMISSÕES");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
  }
  QCheckBox *t = todas(w);
  const QSignalBlocker b(t);
  t->setChecked(false);
}

void carregaFicha(RecordWindow &w, const QSqlRecord &linha) {
  caixaNome(w)->setText(linha.value(QStringLiteral("NomeUsr")).toString().trimmed());
  const QString nivel = nivelGuardado(linha.value(QStringLiteral("NivelUsr")).toString(),
                                      linha.value(QStringLiteral("CodUsr")).toString());
  const bool supervisor = nivel.at(0) == QLatin1Char('1');
  for (int i = 0; i < 6; ++i)
    flag(w, i)->setChecked(nivel.at(i) == QLatin1Char('1') || (supervisor && i >= 1 && i <= 4));
  mostraPermissoes(w, linha.value(QStringLiteral("IdUsr")).toInt());
}

void limpaFicha(RecordWindow &w, const QString &) {
  caixaNome(w)->clear();
  for (int i = 0; i < 6; ++i)
    flag(w, i)->setChecked(false);
  mostraPermissoes(w, 0);
}

} // namespace

QString LegendaFlag(int i) {
  static const char *const legendas[6] = {
      "Sem Restrições",          "Activo", "Acesso a Todas as Empresas", "Gere Empresas", "Gere Anos de Processamento",
      "Acesso Gestão Documental"};
  return i >= 0 && i < 6 ? QString::fromUtf8(legendas[i]) : QString();
}

RecordWindowConfig Configuracao() {
  RecordWindowConfig c;
  c.titulo = kTitulo;
  c.legenda = kTitulo;
  c.tituloFicha = QStringLiteral("FICHA DE ") + kTitulo;
  c.tituloLista = QStringLiteral("LISTA DE ") + kTitulo;
  c.tabela = QStringLiteral("Users");
  c.colunaCodigo = QStringLiteral("CodUsr");
  c.colunaNome = QStringLiteral("NomeUsr");
  c.colunaId = QStringLiteral("IdUsr");
  c.formVistas = 1;
  // The password hash stays out of the list (its columns can be shown by the user).
  c.sqlLista = QStringLiteral("SELECT IdUsr, CodUsr, NomeUsr, NivelUsr, NumUsr FROM Users");
  GridColumn nome = coluna(QStringLiteral("NomeUsr"), QStringLiteral("Nome do Utilizador"), 4600, true,
                           QStringLiteral("Designação da Conta"), QStringLiteral("Designação: "));
  c.colunasLista = {coluna(QStringLiteral("IdUsr"), QString(), 0, false),
                    coluna(QStringLiteral("CodUsr"), QStringLiteral("Código"), 1000, true,
                           QStringLiteral("Código do Utilizador"), QStringLiteral("Código: ")),
                    nome, coluna(QStringLiteral("NivelUsr"), QString(), 0, false),
                    coluna(QStringLiteral("NumUsr"), QString(), 0, false)};
  // After a save the row is read back by its code: the card then holds the
  // new user's id and the permission area opens for it.
  c.releAposGravar = true;
  c.preparaJanela = preparaJanela;
  c.carregaFicha = carregaFicha;
  c.limpaFicha = limpaFicha;
  // A code erased in change-code mode is refused with its reason, not in silence.
  c.operacaoPermitida = [](RecordWindow &w) {
    if (!codigoDaCaixa(w).isEmpty())
      return true;
    CV2004RotinasBase::Mensagem(TextoCodigoVazio(), kTitulo, 2, 0, &w);
    w.Codigo()->setFocus();
    return false;
  };
  c.regras = regras;
  c.gravaRegisto = grava;
  c.podeEliminar = podeEliminar;
  c.passosEliminacao = {eliminaPermissoes};
  return c;
}

QString TextoCodigoVazio() {
  return QStringLiteral("O código não pode ficar vazio.");
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new RecordWindow(Configuracao(), pai); });
}

} // namespace frmGestUsers
