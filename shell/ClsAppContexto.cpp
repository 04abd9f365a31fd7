#include "ClsAppContexto.h"

#include "core/Sessao.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

ClsAppContexto::ClsAppContexto() : m_AppVersao(VersaoInicial()) {}

ClsAppContexto &ClsAppContexto::atual() {
  std::shared_ptr<ClsAppContexto> &o = Sessao::atual().ContextoAplicacao;
  if (!o)
    o.reset(new ClsAppContexto());
  return *o;
}

void ClsAppContexto::repor() {
  // The same object, fresh: whoever holds a reference to it keeps a valid one.
  atual() = ClsAppContexto();
}

QString ClsAppContexto::VersaoInicial(int maior, int menor, int revisao) {
  return QStringLiteral("v%1.%2.%3").arg(maior, 4, 10, QLatin1Char('0')).arg(menor).arg(revisao);
}

void ClsAppContexto::DefineTitulos(int maior, int menor, int revisao) {
  m_AppVersao = QStringLiteral("v%1.%2.%3").arg(maior).arg(menor).arg(revisao, 2, 10, QLatin1Char('0'));
  m_AppTitulo = QStringLiteral("Quorvent ") + m_AppVersao;
  m_AppNome = QStringLiteral("Corvalume - ") + m_AppTitulo;
}

void ClsAppContexto::setOperacional(bool v) {
  m_Operacional = v;
  if (v)
    return;
  // Without a loaded company the installation owner is the working company;
  // the members outside this list keep the last company's values.
  m_AppEmpresa = m_EmpresaNome;
  m_AppEmpMorada = m_EmpresaMorada;
  m_AppEmpLocal = m_EmpresaLocalidade;
  m_AppEmpCPostal = m_EmpresaCPostal;
  m_AppEmpNCtr = m_EmpresaNCtr;
  m_EmpresaCOD.clear();
  m_AppEmpActividade = m_EmpresaActividade;
  m_AppEmpCAE = m_EmpresaCAE;
  m_AppEmpNSS = m_EmpresaNSS;
  m_AppEmpConservatoria = m_EmpresaConservatoria;
  m_AppEmpCapitalSocial = m_EmpresaCapitalSocial;
  m_AppEmpPathFiles = m_EmpresaPathFiles;
  m_AppEmpPathImagens = m_EmpresaPathImagens;
}

namespace {

// The identity columns, in the order of the members they hold.
struct CampoIdentidade {
  const char *coluna;
  int largura;
  QString (ClsAppContexto::*ler)() const;
  void (ClsAppContexto::*escrever)(const QString &);
};

const CampoIdentidade kIdentidade[] = {
    {"NomeEmp", 100, &ClsAppContexto::EmpresaNome, &ClsAppContexto::setEmpresaNome},
    {"NCtrEmp", 11, &ClsAppContexto::EmpresaNCtr, &ClsAppContexto::setEmpresaNCtr},
    {"MoraEmp", 100, &ClsAppContexto::EmpresaMorada, &ClsAppContexto::setEmpresaMorada},
    {"LocaEmp", 50, &ClsAppContexto::EmpresaLocalidade, &ClsAppContexto::setEmpresaLocalidade},
    {"CPostalEmp", 50, &ClsAppContexto::EmpresaCPostal, &ClsAppContexto::setEmpresaCPostal},
    {"ActividadeEmp", 100, &ClsAppContexto::EmpresaActividade, &ClsAppContexto::setEmpresaActividade},
    {"CAEEmp", 10, &ClsAppContexto::EmpresaCAE, &ClsAppContexto::setEmpresaCAE},
    {"NSSEmp", 11, &ClsAppContexto::EmpresaNSS, &ClsAppContexto::setEmpresaNSS},
    {"ConsEmp", 100, &ClsAppContexto::EmpresaConservatoria, &ClsAppContexto::setEmpresaConservatoria},
    {"CapSocEmp", 50, &ClsAppContexto::EmpresaCapitalSocial, &ClsAppContexto::setEmpresaCapitalSocial},
    {"ObsEmp", 100, &ClsAppContexto::EmpresaObs, &ClsAppContexto::setEmpresaObs},
    {"TeleEmp", 50, &ClsAppContexto::EmpresaTelefones, &ClsAppContexto::setEmpresaTelefones},
};

const QString kTabelaConfig = QStringLiteral("ConfigAplicacao");

} // namespace

TableDef ClsAppContexto::TabelaConfig() {
  TableDef t;
  t.name = kTabelaConfig;
  t.col(QStringLiteral("IdApp"), ColumnType::SmallInt, 0, QString(), true);
  for (const CampoIdentidade &c : kIdentidade)
    t.col(QLatin1String(c.coluna), ColumnType::Text, c.largura);
  t.key({QStringLiteral("IdApp")});
  return t;
}

bool ClsAppContexto::GravarConfig() {
  m_Mensagem.clear();
  if (!m_AdoCn) {
    m_Mensagem = QStringLiteral("Sem ligação à base de dados principal.");
    return false;
  }
  DbConnection &c = *m_AdoCn;
  // Apostrophes are kept as the rest of the stored texts keep them.
  QVariantList valores;
  QStringList colunas, sets;
  for (const CampoIdentidade &c : kIdentidade) {
    QString v = (this->*c.ler)();
    v.replace(QLatin1Char('\''), QChar(0x00B4));
    if (v.size() > c.largura) {
      m_Mensagem = QStringLiteral("O campo %1 excede %2 caracteres.").arg(QLatin1String(c.coluna)).arg(c.largura);
      return false;
    }
    valores << v;
    colunas << QLatin1String(c.coluna);
    sets << QLatin1String(c.coluna) + QStringLiteral(" = ?");
  }
  DbTransaction tr(c);
  const int existe =
      c.scalar(QStringLiteral("SELECT COUNT(*) FROM ConfigAplicacao WHERE IdApp = ?"), {int(AppID())}).toInt();
  bool ok;
  if (existe > 0) {
    QVariantList p = valores;
    p << int(AppID());
    ok = c.exec(QStringLiteral("UPDATE ConfigAplicacao SET ") + sets.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE IdApp = ?"),
                p);
  } else {
    QVariantList p{int(AppID())};
    p << valores;
    ok =
        c.exec(QStringLiteral("INSERT INTO ConfigAplicacao (IdApp, ") + colunas.join(QStringLiteral(", ")) +
                   QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(colunas.size()) + QStringLiteral(")"),
               p);
  }
  if (!ok || !tr.commit()) {
    m_Mensagem = QStringLiteral("Falha ao gravar os dados da aplicação: ") + c.lastError();
    return false;
  }
  return true;
}

bool ClsAppContexto::LerConfig(DbConnection &c) {
  if (!c.tableExists(kTabelaConfig))
    return false;
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT * FROM ConfigAplicacao WHERE IdApp = ?"), {int(AppID())}) || !q.next())
    return false;
  const QSqlRecord r = q.record();
  for (const CampoIdentidade &cp : kIdentidade) {
    const int i = r.indexOf(QLatin1String(cp.coluna));
    if (i >= 0)
      (this->*cp.escrever)(q.value(i).toString());
  }
  return true;
}
