#include "app/frmMain.h"
#include "app/frmMainApoio.h"
#include "custom/Cls06Alertas.h"
#include "custom/frm06Alertas.h"
#include "declarations/BolsaTrabalhadores.h"

#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "listings/cls2023ListaVer.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/frm2004Barra.h"
#include "shell/Cls2004Menus.h"
#include "shell/MenuArray.h"
#include "shell/frmLogo.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTimer>

#include <limits>

// The user menus of listings and screens, the listing launcher, the alerts' progress, mail and the staff-census
// export of the main window.

using namespace frmMainApoio;

namespace {
QString campo(const QSqlQuery &q, const char *nome) {
  const QSqlRecord r = q.record();
  for (int i = 0; i < r.count(); ++i)
    if (r.fieldName(i).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
      return q.value(i).isNull() ? QString() : q.value(i).toString();
  return QString();
}
} // namespace

// ---------------------------------------------------------------- user menus

namespace {
struct Destino {
  const char *array;
  int posicao;
};

// Menu groups of listings (0 to 13) and menu codes of screens (1 to 6).
bool destinoListagem(int grupo, Destino &d) {
  static const Destino t[] = {{"mnuOpListaUsr", 1}, {"mnuOpTabUsr", 1},    {"mnuOpFuncUsr", 1},
                              {"mnuOpProcUsr", 1},  {"mnuOpMapasUsr", 1},  {nullptr, 0},
                              {"mnuOpAnaUsr", 1},   {"mnuCFGGeralUsr", 1}, {"mnuOpEspUsr", 1},
                              {"mnuOpTabelas", 12}, {"mnuOpFunc", 20},     {"mnuOpProcessamento", 14},
                              {"mnuOpMapas", 22},   {"mnuOpBalUsr", 1}};
  if (grupo < 0 || grupo > 13 || !t[grupo].array)
    return false;
  d = t[grupo];
  return true;
}

bool destinoEcra(int codigo, Destino &d) {
  static const Destino t[] = {{"mnuOpTabUsr", 1}, {"mnuOpTabelas", 12}, {"mnuOpFuncUsr", 1},
                              {"mnuOpFunc", 20},  {"mnuOpProcUsr", 1},  {"mnuOpProcessamento", 14}};
  if (codigo < 1 || codigo > 6)
    return false;
  d = t[codigo - 1];
  return true;
}

void poeEntradas(const frmMain &janela, QSqlQuery &q, const char *tabela, bool (*destino)(int, Destino &),
                 const QString &tipo) {
  // The rows of the screens and listings tables name their menu, caption and
  // number in columns called after the table: MenuEcran, NomeMenuEcran, NumEcran.
  const auto coluna = [&](const char *nome) { return campo(q, (QByteArray(nome) + tabela).constData()); };
  Cls2004Menus m;
  while (q.next()) {
    const int menu = int(numeroInicial(coluna("Menu")));
    const QString caption = coluna("NomeMenu").trimmed();
    const qint64 numero = numeroInicial(coluna("Num"));
    Destino d;
    if (caption.isEmpty() || numero <= 0 || !destino(menu, d))
      continue;
    if (MenuArray *a = janela.array(QString::fromLatin1(d.array)))
      m.AddUmSubMenu(*a, d.posicao, caption, tipo + QString::number(numero), tipo);
  }
}
} // namespace

void frmMain::IniciarMenusDinamicos() {
  Cls2004Menus m;
  for (const char *nome : MenuTabela::arraysUtilizador())
    if (MenuArray *a = array(QString::fromLatin1(nome)))
      m.IniciarSubMenu(*a);
  const Destino principais[] = {
      {"mnuOpTabelas", 12}, {"mnuOpFunc", 20}, {"mnuOpProcessamento", 14}, {"mnuOpMapas", 22}};
  for (const Destino &d : principais)
    if (MenuArray *a = array(QString::fromLatin1(d.array)))
      m.IniciarMenuPrincipal(*a, d.posicao);
}

void frmMain::CarregarMenusEcras() {
  if (!estado().AppLigacao)
    return;
  QString erro;
  auto cn = abreLigacao(Sessao::atual().LigacaoAno, &erro);
  if (!cn) {
    mostraErro(QStringLiteral("FALHA A CARREGAR LISTA DE ECRAS"), 0, erro);
    return;
  }
  QSqlQuery q(cn->handle());
  if (!cn->query(q, QStringLiteral("SELECT * FROM Ecran WHERE TipoEcran = 1 AND NumEcran > 0 AND ActivoEcran = 1 "
                                   "ORDER BY NumEcran"))) {
    mostraErro(QStringLiteral("FALHA A CARREGAR LISTA DE ECRAS"), 0, cn->lastError());
    return;
  }
  poeEntradas(*this, q, "Ecran", destinoEcra, QStringLiteral("E"));
}

void frmMain::CarregarMenusListagens() {
  const Estado e = estado();
  QString erro;
  // With no year connected the year's string is the main one: the main database's listings.
  auto cn = abreLigacao(Sessao::atual().LigacaoAno, &erro);
  if (!cn) {
    mostraErro(QStringLiteral("Actualiza a versão para Listagem Configuráveis"), 0, erro);
    return;
  }
  const bool soConcedidas = !e.Supervisor && e.autoriza(84);
  const QString sql = soConcedidas
                          ? QStringLiteral("SELECT * FROM Listagens WHERE "
                                           "NumListagem IN (SELECT NumListagem FROM UserLista WHERE CodUser = ?)")
                          : QStringLiteral("SELECT * FROM Listagens WHERE TodosListagem = 1 OR "
                                           "NumListagem IN (SELECT NumListagem FROM UserLista WHERE CodUser = ?)");
  QSqlQuery q(cn->handle());
  if (!cn->query(q, sql, {e.Codigo})) {
    mostraErro(QStringLiteral("Actualiza a versão para Listagem Configuráveis"), 0, cn->lastError());
    return;
  }
  poeEntradas(*this, q, "Listagem", destinoListagem, QStringLiteral("L"));
}

void frmMain::ExecutarOpcaoMenu(QString &tag) {
  const QString t = tag.trimmed();
  if (t.isEmpty())
    return;
  const qint64 numero = numeroInicial(t.mid(1));
  if (numero <= 0 || numero > std::numeric_limits<int>::max())
    return;
  const QChar tipo = t.at(0).toUpper();
  if (tipo == QLatin1Char('L')) {
    ActivaListagem(int(numero));
  } else if (tipo == QLatin1Char('E')) {
    int n = int(numero);
    AbrirEcraUtilizador(n);
  }
}

void frmMain::AbrirEcraUtilizador(int &numero) {
  abreJanela(
      QStringLiteral("frm06BaseCfg"), Modo::NovoFilho, [numero](QWidget *w) { w->setProperty("NumeroEcra", numero); },
      QStringLiteral("FALHA CARREGAR ECRÃ PERSONALIZADO"));
}

// ---------------------------------------------------------------- listings

Cls2004ListaParSql *frmMain::parametrosDe(QObject *&parametros) {
  if (!parametros)
    parametros = new ParametrosListagem(this);
  auto *objecto = dynamic_cast<ParametrosListagem *>(parametros);
  return objecto ? &objecto->lista : nullptr;
}

void frmMain::soltaParametros(QObject *parametros) {
  auto *objecto = dynamic_cast<ParametrosListagem *>(parametros);
  if (objecto && objecto->parent() == this)
    delete objecto;
}

bool frmMain::ActivaListagem(int numero) {
  QObject *parametros = nullptr;
  bool direto = false;
  const bool ok = ActivaListagem(numero, parametros, direto, nullptr);
  soltaParametros(parametros);
  return ok;
}

bool frmMain::ActivaListagemEm(int numero, DbConnection *ligacao) {
  QObject *parametros = nullptr;
  bool direto = true;
  const bool ok = ActivaListagem(numero, parametros, direto, ligacao);
  soltaParametros(parametros);
  return ok;
}

bool frmMain::AbrirFicheiroListagem(const QString &nome, QString &mensagem, DbConnection *ligacao) {
  QString n = nome;
  QObject *parametros = nullptr;
  bool direto = true;
  const bool ok = AbrirFicheiroListagem(n, mensagem, parametros, direto, ligacao);
  soltaParametros(parametros);
  return ok;
}

bool frmMain::ActivaListagem(int numero, const QVariantList &parametros) {
  m_parametrosListagem = &parametros;
  const bool ok = ActivaListagem(numero);
  m_parametrosListagem = nullptr;
  return ok;
}

bool frmMain::MostraListagem(int numero, const QVariantList &parametros, DbConnection *ligacao, QString &motivo) {
  m_parametrosListagem = &parametros;
  m_motivoListagem = &motivo;
  QObject *p = nullptr;
  bool direto = false;
  const bool ok = ActivaListagem(numero, p, direto, ligacao);
  soltaParametros(p);
  m_parametrosListagem = nullptr;
  m_motivoListagem = nullptr;
  return ok;
}

bool frmMain::ActivaListagem(int &numero, QObject *&parametros, bool &direto, DbConnection *ligacao) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString erro;
  auto cn = abreLigacao(Sessao::atual().LigacaoAno, &erro);
  QSqlQuery q;
  bool ok = false;
  if (cn) {
    q = QSqlQuery(cn->handle());
    ok = cn->query(q, QStringLiteral("SELECT * FROM Listagens WHERE NumListagem = ?"), {numero});
    if (!ok)
      erro = cn->lastError();
  }
  if (!ok) {
    QApplication::restoreOverrideCursor();
    if (m_motivoListagem) {
      *m_motivoListagem = erro.trimmed().isEmpty() ? QStringLiteral("Não foi possível abrir a base de dados.") : erro;
      return false;
    }
    mostraErro(QStringLiteral("Actualiza a versão para Listagem Configuráveis"), 0, erro);
    return false;
  }
  if (!q.next()) {
    QApplication::restoreOverrideCursor();
    if (m_motivoListagem)
      *m_motivoListagem = QStringLiteral("Mapa/Listagem Nº %1 não existe no sistema.").arg(numero);
    return false;
  }
  const int tipo = int(numeroInicial(campo(q, "TemListagem")));
  const QString layout = campo(q, "ConfListagem").trimmed();
  const QString impressora = campo(q, "ImpressoraListagem").trimmed();
  q.finish();
  QApplication::restoreOverrideCursor();
  // The one entry of listings: it checks the user's right to the listing and
  // serves it; the viewers this window was given serve it here.
  ContextoListagem ctx;
  ctx.utilizador = estado().Codigo;
  ctx.nomeUtilizador = estado().nome;
  ctx.empresa = estado().AppEmpresa;
  ctx.nifEmpresa = estado().AppEmpNCtr;
  ctx.ligacaoAno = Sessao::atual().LigacaoAno;
  ctx.tempos = {Sessao::atual().TempoLigacao, Sessao::atual().TempoComando};
  cls2023ListaVer entrada(ctx);
  entrada.setMostraFalhas(m_motivoListagem != nullptr);
  const auto serveAqui = [&](PedidoServico &, QString &falha) {
    return CallListagem(numero, tipo, layout, impressora, parametros, direto, ligacao, falha);
  };
  auto &sv = entrada.Servidores_();
  if (servicos().abreListagem || !sv.grelha)
    sv.grelha = serveAqui;
  if (servicos().abreListagem || !sv.pagina)
    sv.pagina = serveAqui;
  if (servicos().abreListagem || !sv.comando)
    sv.comando = serveAqui;
  // The caller's parameter object (a new empty one that the caller's
  // reference then holds, when none) carries the parameters to the viewer.
  Cls2004ListaParSql dados;
  Cls2004ListaParSql *lista = servicos().abreListagem ? &dados : parametrosDe(parametros);
  if (!lista)
    lista = &dados;
  for (int i = 0; m_parametrosListagem && i < m_parametrosListagem->size(); ++i)
    lista->InserirParametro(i + 1, m_parametrosListagem->at(i));
  if (!entrada.MostrarListagem(this, numero, lista, false, ligacao ? ligacao : cn.get(), false)) {
    if (m_motivoListagem) {
      *m_motivoListagem = entrada.MsgErro();
      return false;
    }
    // Not there, or not open to this user: as a listing the table does not hold.
    if (entrada.MsgErro().contains(QStringLiteral("não existe no sistema")))
      return false;
    // A definition that could not be read or a viewer that could not be
    // opened: the launcher's own failure.
    mostraErro(QStringLiteral("Actualiza a versão para Listagem Configuráveis"), 0, entrada.MsgErro());
    return false;
  }
  return true;
}

bool frmMain::CallListagem(int numero, int tipo, const QString &layout, const QString &impressora, QObject *&parametros,
                           bool &direto, DbConnection *ligacao, QString &erro) {
  m_logo->CarregaDefinicao(layout);
  if (!servicos().abreListagem) {
    // The program's own viewers of the listing entry, when it has them.
    const auto &sv = cls2023ListaVer::servidores();
    const cls2023ListaVer::Servidor &servidor = tipo == 0 ? sv.grelha : sv.pagina;
    if (!servidor) {
      erro = QStringLiteral("A visualização de listagens ainda não está disponível.");
      return false;
    }
    PedidoServico p;
    p.numero = numero;
    p.parametros = parametrosDe(parametros);
    p.tipo = tipo == 0 ? 0 : 1;
    p.layout = layout.toUtf8();
    p.impressora = impressora;
    p.ver = direto;
    p.ligacao = ligacao;
    p.cadeiaLigacao = Sessao::atual().LigacaoAno;
    p.dono = this;
    return servidor(p, erro);
  }
  PedidoListagem p;
  p.numero = numero;
  p.tipo = tipo == 0 ? 0 : tipo;
  p.layout = layout;
  p.impressora = impressora;
  p.parametros = parametros;
  p.direto = direto;
  p.ligacao = ligacao;
  p.pai = this;
  servicos().abreListagem(p);
  parametros = p.parametros;
  return true;
}

bool frmMain::AbrirFicheiroListagem(QString &nome, QString &mensagem, QObject *&parametros, bool &direto,
                                    DbConnection *ligacao) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto cursorNormal = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  const QString caminho = QDir(QDir(Sessao::atual().PastaPrograma()).filePath(QStringLiteral("MapasInternos")))
                              .filePath(nome.trimmed() + QStringLiteral(".cfs"));
  if (!QFileInfo::exists(caminho)) {
    mensagem = QStringLiteral("Mapa [") + nome + QStringLiteral("] não existe...");
    return false;
  }
  int numero = 0, tipo = 0;
  QString layout;
  if (!servicos().leFicheiroListagem || !servicos().leFicheiroListagem(caminho, numero, tipo, layout)) {
    mensagem = QStringLiteral("Falha a carregar a listagem [") + nome + QStringLiteral("]...");
    return false;
  }
  QString erro;
  if (!CallListagem(numero, tipo == 0 ? 0 : 1, layout, QString(), parametros, direto, ligacao, erro)) {
    mensagem = QStringLiteral("Falha a carregar a listagem [") + nome + QStringLiteral("]...");
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- alerts, mail, staff census

void frmMain::AlertasOnBegin(int &quantos) {
  if (!m_barra) {
    m_barra = new frm2004Barra(this);
    m_barra->setObjectName(QStringLiteral("frm2004Barra"));
  }
  m_barra->setTitulo(QStringLiteral("Verificar/Processar Alertas"));
  m_barra->setMaximo(quantos);
  m_barra->barra()->setValue(0);
  m_barra->show();
}

void frmMain::AlertasOnExecute() {
  if (!m_barra)
    return;
  m_barra->Avanca(1);
  m_barra->repaint();
}

void frmMain::AlertasOnStop() {
  if (m_barra) {
    m_barra->hide();
    m_barra->deleteLater();
    m_barra = nullptr;
  }
}

void frmMain::AlertasOnError(const QString &mensagem) {
  CV2004RotinasBase::Mensagem(mensagem, QStringLiteral("Processar/Verificar Alertas"), 4, 0, this);
}

bool frmMain::VerificaAlertas(int uso, const QString &codigo, const QDate &data, QString &mensagem) {
  const Sessao &s = Sessao::atual();
  if (s.LigacaoPrincipal.isEmpty())
    return true; // no database to examine yet
  auto alertas = std::make_shared<Cls06Alertas>();
  alertas->setLigacoes(s.LigacaoPrincipal, s.LigacaoAno);
  ContextoSqlListagem ctx;
  ctx.utilizador = codigo;
  ctx.ligacaoPrincipal = s.LigacaoPrincipal;
  ctx.tempos = {s.TempoLigacao, s.TempoComando};
  ctx.relogio = s.relogio;
  alertas->setContexto(ctx);
  connect(alertas.get(), &Cls06Alertas::OnBegin, this, [this](int n) { AlertasOnBegin(n); });
  connect(alertas.get(), &Cls06Alertas::OnExecute, this, &frmMain::AlertasOnExecute);
  connect(alertas.get(), &Cls06Alertas::OnStop, this, &frmMain::AlertasOnStop);
  connect(alertas.get(), &Cls06Alertas::OnError, this, &frmMain::AlertasOnError);
  const bool ok = alertas->Verificar(uso, codigo, data);
  AlertasOnStop();
  if (!ok) {
    mensagem = alertas->Mensagem();
    return false;
  }
  if (alertas->NumeroAlertas() > 0) {
    auto *janela = new frm06Alertas(alertas, this);
    janela->show();
  }
  return true;
}

void frmMain::EnviarEmail() {
  if (!servicos().enviarEmail) {
    aviso(this, RegistoJanelas::TextoIndisponivel());
    return;
  }
  servicos().enviarEmail(this);
}

void frmMain::ExportarRelatorioUnico() {
  const Estado e = estado();
  const Sessao &s = Sessao::atual();
  BolsaTrabalhadores::Arranque a;
  a.pasta = s.PastaPrograma();
  a.ligacaoAno = s.LigacaoAno;
  a.ligacaoPrincipal = s.LigacaoPrincipal;
  a.ligado = e.AppLigacao;
  a.tempoComando = s.TempoComando;
  a.idEmpresa = e.AppEmpID;
  a.ano = int(numeroInicial(e.Ano));
  a.doMenuPrincipal = true;
  BolsaTrabalhadores::executaExportador(a, this, this, CV2004RotinasBase::TituloMensagem());
}
