#include "cls2023ListaVer.h"

#include "cls2004ListaProp.h"
#include "core/RotinasEsquema.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/sys/ProcessRunner.h"

#include <QEvent>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

cls2023ListaVer::Servidores &cls2023ListaVer::servidores() {
  static Servidores s;
  return s;
}

cls2023ListaVer::cls2023ListaVer(ContextoListagem ctx) : m_ctx(std::move(ctx)), m_servidores(servidores()) {}

namespace {

QString texto(const QSqlQuery &q, const char *coluna) {
  const QVariant v = q.value(QString::fromLatin1(coluna));
  return v.isNull() ? QString() : v.toString().trimmed();
}

// Holds the caller while the window is shown: until it is hidden or goes.
class EsperaFecho : public QObject {
public:
  explicit EsperaFecho(QObject *janela) : m_janela(janela) {}
  void espera() {
    if (!m_janela || !m_janela->property("visible").toBool())
      return;
    m_janela->installEventFilter(this);
    connect(m_janela, &QObject::destroyed, &m_ciclo, &QEventLoop::quit);
    m_ciclo.exec();
    if (m_janela)
      m_janela->removeEventFilter(this);
  }

protected:
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Hide)
      m_ciclo.quit();
    return false;
  }

private:
  QPointer<QObject> m_janela;
  QEventLoop m_ciclo;
};

int numeroInicial(const QString &t) {
  static const QRegularExpression re(QStringLiteral("^\\s*[+-]?\\d+"));
  const auto m = re.match(t);
  return m.hasMatch() ? m.captured(0).trimmed().toInt() : 0;
}

} // namespace

bool cls2023ListaVer::MostrarListagem(QObject *dono, int numero, Cls2004ListaParSql *&parametros, bool ver,
                                      DbConnection *ligacao, bool imprimir, const QString &impressora,
                                      const QString &cadeiaLigacao, bool modal, bool isolada, bool criarFicheiro,
                                      const QString &nomeFicheiro, bool enviaEmail) {
  PedidoServico p;
  p.dono = dono;
  p.numero = numero;
  p.ver = ver;
  p.modal = modal;
  p.isolada = isolada;
  p.criarFicheiro = criarFicheiro;
  p.ficheiro = nomeFicheiro;
  p.enviaEmail = enviaEmail;
  p.imprimir = imprimir;
  p.cadeiaLigacao = cadeiaLigacao.trimmed().isEmpty() ? m_ctx.ligacaoAno : cadeiaLigacao;

  const auto falhaDefinicoes = [&](const QString &erro) {
    m_msgErro = erro;
    if (!m_mostraFalhas)
      return false;
    QString m = QStringLiteral("FALHA AO CARREGAR DEFINIÇÕES DA LISTAGEM/MAPA");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return false;
  };

  if (!ligacao) {
    QString erro;
    p.ligacaoPropria = std::shared_ptr<DbConnection>(DbConnection::open(p.cadeiaLigacao, m_ctx.tempos, &erro));
    if (!p.ligacaoPropria)
      return falhaDefinicoes(erro.isEmpty() ? QStringLiteral("Não foi possível abrir a base de dados.") : erro);
    ligacao = p.ligacaoPropria.get();
  }
  p.ligacao = ligacao;

  // Open to every user, or granted to this one by a row of this system.
  const QString sql = QStringLiteral("SELECT * FROM %1 WHERE ( TodosListagem = 1 OR NumListagem IN ( SELECT "
                                     "NumListagem FROM %2 WHERE CodUser = ? %3 ) ) AND NumListagem = ?")
                          .arg(CV2004RotinasBase::TabelaListagensBase(QString()),
                               CV2004RotinasBase::TabelaUserLista(QString()), CV2004RotinasBase::FiltroRegisto());
  QSqlQuery q;
  if (!ligacao->query(q, sql, {m_ctx.utilizador.trimmed(), numero}))
    return falhaDefinicoes(ligacao->lastError());
  if (!q.next()) {
    m_msgErro = QStringLiteral("Mapa/Listagem Nº %1 não existe no sistema.").arg(numero);
    return false;
  }
  p.impressora = impressora.trimmed().isEmpty() ? texto(q, "ImpressoraListagem") : impressora;
  p.tipo = numeroInicial(texto(q, "TemListagem"));
  p.layout = q.value(QStringLiteral("ConfListagem")).toByteArray();
  q.finish();

  if (!parametros) {
    m_parametros = std::make_unique<Cls2004ListaParSql>();
    parametros = m_parametros.get();
  }
  p.parametros = parametros;
  p.tokensComando = TokensComando(m_ctx);

  if (!serve(p)) {
    const QString motivo = m_msgErro;
    m_msgErro = QStringLiteral("Falhar ao carregar a Listagem Nº %1\r( %2)").arg(numero).arg(motivo);
    return false;
  }
  // A modal grid viewer or preview keeps the caller waiting until it closes.
  if (p.modal)
    EsperaFecho(p.janela).espera();
  return true;
}

bool cls2023ListaVer::serve(PedidoServico &p) {
  Servidores &s = m_servidores;
  const auto chama = [&](const Servidor &f) {
    if (!f) {
      m_msgErro = QStringLiteral("A apresentação deste tipo de listagem não está disponível.");
      return false;
    }
    QString erro;
    if (f(p, erro))
      return true;
    m_msgErro = erro;
    return false;
  };
  if (p.imprimir && p.tipo < 2 && !p.criarFicheiro) {
    if (p.tipo == 0) {
      m_msgErro = QStringLiteral("Opção não implentada para este tipo de listagem");
      return false;
    }
    cls2004ListaProp prop;
    prop.setNumero(p.numero);
    QString erro;
    auto definicao = DefinitionContainer::fromBlock(p.layout, &erro);
    if (!definicao || !prop.LoadDadosListagem(*definicao) || prop.Numero() < 1) {
      m_msgErro = QStringLiteral("Listagem inválida / Nao autorizada");
      return false;
    }
    if (m_ctx.impressoraPadrao)
      p.impressora.clear();
    return chama(s.impressaoDirecta);
  }
  switch (p.tipo) {
  case 0:
    return chama(s.grelha);
  case 1:
    return chama(p.criarFicheiro ? s.ficheiro : s.pagina);
  case 2:
    return s.comando ? chama(s.comando) : chama(&cls2023ListaVer::CorreComando);
  default:
    // Any other kind has no window: nothing opens and the call succeeds.
    return true;
  }
}

QStringList cls2023ListaVer::ArgumentosComando(const QString &linha, const Cls2004ListaParSql *parametros,
                                               const QHash<QString, QString> &tokens) {
  static const QRegularExpression token(QStringLiteral("\\{(P:[1-6]|[A-Z]+)\\}"));
  QStringList partes = ProcessRunner::splitCommandLine(linha.trimmed());
  for (qsizetype i = 1; i < partes.size(); ++i) {
    QString feito;
    qsizetype desde = 0;
    for (auto it = token.globalMatch(partes.at(i)); it.hasNext();) {
      const auto m = it.next();
      const QString nome = m.captured(0);
      QString valor;
      if (nome.startsWith(QLatin1String("{P:")))
        valor = parametros ? Cls2004ListaParSql::ComoTexto(parametros->LerParametro(nome.mid(3, 1).toInt(), QString()))
                           : QString();
      else if (tokens.contains(nome))
        valor = tokens.value(nome);
      else
        continue;
      feito += partes.at(i).mid(desde, m.capturedStart() - desde) + valor;
      desde = m.capturedEnd();
    }
    partes[i] = feito + partes.at(i).mid(desde);
  }
  return partes;
}

QHash<QString, QString> cls2023ListaVer::TokensComando(const ContextoListagem &ctx) {
  // The year's connection text as it stands, less its password item.
  QString ligacao = ctx.ligacaoAno;
  const qsizetype pwd = ligacao.indexOf(QLatin1String("PWD="), 0, Qt::CaseInsensitive);
  if (pwd >= 0) {
    const qsizetype fim = ligacao.indexOf(QLatin1Char(';'), pwd);
    ligacao.remove(pwd, fim < 0 ? ligacao.size() - pwd : fim - pwd + 1);
  }
  QString fonte, servidor, base, utilizador, senha;
  CV2004RotinasBase::PartesLigacao(ctx.ligacaoAno, fonte, servidor, base, utilizador, senha);
  QString nif = ctx.nifEmpresa;
  nif.remove(QLatin1Char(' '));
  return {{QStringLiteral("{CONNECTION}"), ligacao},
          {QStringLiteral("{EMPRESA}"), ctx.empresa},
          {QStringLiteral("{NIF}"), nif},
          {QStringLiteral("{USER}"), ctx.utilizador.trimmed()},
          {QStringLiteral("{USERNAME}"), ctx.nomeUtilizador},
          {QStringLiteral("{SERVER}"), servidor},
          {QStringLiteral("{DATABASE}"), base}};
}

bool cls2023ListaVer::CorreComando(PedidoServico &p, QString &erro) {
  cls2004ListaProp prop;
  prop.setNumero(p.numero);
  auto definicao = DefinitionContainer::fromBlock(p.layout, &erro);
  if (!definicao || !prop.LoadDadosListagem(*definicao))
    return false;
  const QStringList partes = ArgumentosComando(prop.cmdSQL(), p.parametros, p.tokensComando);
  if (partes.isEmpty() || partes.first().trimmed().isEmpty()) {
    erro = QStringLiteral("A listagem não indica o programa a executar.");
    return false;
  }
  const auto r = ProcessRunner::startDetached(partes.first(), partes.mid(1));
  if (!r.started) {
    erro = r.message.isEmpty() ? QStringLiteral("Não foi possível executar %1.").arg(partes.first()) : r.message;
    return false;
  }
  return true;
}
