// Questions, notices, error reports and help: the routines every window and
// worker calls, in front of the dialog service (platform/widgets).
#include "RotinasMensagem.h"

#include "Sessao.h"
#include "platform/db/DbDialect.h"
#include "platform/sys/DialogService.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QStringEncoder>

namespace CV2004RotinasBase {

namespace {
// At start the current help file is the product's own.
void garanteAjudaActual() {
  if (DialogService::currentHelpFile().isEmpty())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaAplicacao);
}

// Every line of the log ends with CR LF, also the ones inside a message.
QString linhasCrLf(const QString &texto) {
  static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
  QString t = texto;
  return t.replace(quebra, QStringLiteral("\r\n"));
}

// The log has always been written in the Windows code page; a character it
// cannot hold is written as "?".
QByteArray codigoWindows(const QString &texto) {
  QStringEncoder cp1252("windows-1252");
  if (!cp1252.isValid())
    return texto.toLatin1();
  QByteArray bytes = cp1252.encode(texto);
  // The converter marks what it cannot hold with SUB; no message carries one of its own.
  bytes.replace('\x1a', '?');
  return bytes;
}
} // namespace

bool Mensagem(const QString &texto, const QString &titulo, int tipo, int ajuda, QWidget *dono, int tempoNao,
              int tempoSim) {
  garanteAjudaActual();
  MessageRequest pedido;
  pedido.text = texto;
  pedido.caption = titulo;
  pedido.kind = tipo;
  pedido.helpId = ajuda;
  pedido.owner = dono;
  pedido.secondsNo = tempoNao;
  pedido.secondsYes = tempoSim;
  return DialogService::current().message(pedido);
}

Resposta PerguntaTres(const QString &texto, const QString &titulo, QWidget *dono) {
  garanteAjudaActual();
  MessageRequest pedido;
  pedido.text = texto;
  pedido.caption = titulo;
  pedido.kind = PerguntaSimNaoCancelar;
  pedido.owner = dono;
  bool cancelou = false;
  pedido.cancelled = &cancelou;
  if (DialogService::current().message(pedido))
    return Resposta::Sim;
  return cancelou ? Resposta::Cancelar : Resposta::Nao;
}

bool MostraErro(QString &mensagem, int modo, int numeroErro, const QString &descricaoErro) {
  DialogService::setCurrentHelpFile(Sessao::atual().AjudaAplicacao);
  ErrorRequest pedido;
  pedido.message = mensagem;
  pedido.mode = modo;
  pedido.number = numeroErro;
  pedido.description = descricaoErro;
  bool porBotao = true;
  pedido.closedByButton = &porBotao;
  const bool terminar = DialogService::current().error(pedido);
  // The entry is written by the dialog's buttons; closed otherwise, the report
  // leaves no entry and answers False.
  if (!porBotao)
    return false;
  EscreveLogErros(mensagem, numeroErro, descricaoErro);
  return modo == 1 && terminar;
}

void MostraAjuda(QWidget *janela, int topico, QString &ficheiro) {
  garanteAjudaActual();
  if (ficheiro.isEmpty())
    ficheiro = DialogService::currentHelpFile();
  DialogService::current().help(janela, topico, ficheiro);
}

QString TituloMensagem() {
  return Sessao::atual().TituloAplicacao;
}

QString FicheiroLogErros() {
  return QDir(Sessao::atual().PastaPrograma()).filePath(QStringLiteral("LOG_ERROS_CV.txt"));
}

QByteArray EntradaLogErros(const QDateTime &quando, const QString &titulo, const QString &utilizador,
                           const QString &mensagem, int numeroErro, const QString &descricaoErro) {
  const QString fim = QStringLiteral("\r\n");
  QString entrada;
  entrada += QString(80, QLatin1Char('x')) + fim;
  entrada += linhasCrLf(titulo) + fim;
  entrada += quando.toString(QStringLiteral("MM-dd-yyyy")) + quando.toString(QStringLiteral("HH:mm:ss")) + fim;
  entrada += QStringLiteral("USER:") + utilizador + fim;
  entrada += linhasCrLf(mensagem) + fim;
  entrada += QStringLiteral("ERRO:") + QString::number(numeroErro) + fim;
  entrada += linhasCrLf(descricaoErro) + fim;
  entrada += fim;
  return codigoWindows(entrada);
}

bool EscreveLogErros(const QString &mensagem, int numeroErro, const QString &descricaoErro) {
  const Sessao &s = Sessao::atual();
  const QByteArray entrada =
      EntradaLogErros(s.relogio->agora(), s.TituloAplicacao, s.CodUtilizador, mensagem, numeroErro, descricaoErro);
  const QString pasta = s.PastaPrograma();
  if (pasta.isEmpty())
    return false;
  QDir().mkpath(pasta);
  QFile log(FicheiroLogErros());
  if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
    return false;
  // One write per entry: other instances of the program append to the same
  // file, and an entry must not be split by theirs.
  const bool escrito = log.write(entrada) == entrada.size();
  log.close();
  return escrito;
}

bool VerificaOCX(bool &ModoOFF, QWidget *dono) {
  Q_UNUSED(ModoOFF)
  return VerificaComponentes(DbDialect::driverNames(), dono);
}

QStringList ControladoresEmFalta(const QStringList &controladores) {
  QStringList falta;
  for (const QString &controlador : controladores) {
    // Loading the plug-in is the test: one that is listed but whose libraries
    // are missing gives an invalid connection.
    const QString nome = QStringLiteral("qv_verifica_") + controlador;
    {
      const QSqlDatabase db = QSqlDatabase::addDatabase(controlador, nome);
      if (!db.isValid())
        falta << controlador;
    }
    QSqlDatabase::removeDatabase(nome);
  }
  return falta;
}

bool VerificaComponentes(const QStringList &controladores, QWidget *dono) {
  const QStringList falta = ControladoresEmFalta(controladores);
  if (falta.isEmpty())
    return true;
  Mensagem(QStringLiteral("Não foi possível carregar os seguintes componentes: %1.\r\n"
                          "Contacte os serviços de assistência técnica.")
               .arg(falta.join(QStringLiteral(", "))),
           TituloMensagem(), 4, 0, dono);
  return false;
}

} // namespace CV2004RotinasBase
