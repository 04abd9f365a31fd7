#include "Cls07Email.h"

#include "platform/sys/ProcessRunner.h"

namespace {

QString falhaEnvio(const QString &motivo) {
  return QStringLiteral("(M-001)ENVIO MAIL:") + motivo;
}

// What xdg-email's exit codes mean.
QString motivoSaida(int codigo) {
  switch (codigo) {
  case 1:
    return QStringLiteral("argumentos inválidos para o programa de email.");
  case 2:
    return QStringLiteral("um dos anexos não existe.");
  case 3:
    return QStringLiteral("não foi encontrado o programa de email do ambiente de trabalho.");
  case 5:
    return QStringLiteral("sem permissão para ler um dos anexos.");
  default:
    return QStringLiteral("o programa de email não abriu a mensagem (código %1).").arg(codigo);
  }
}

} // namespace

QString &Cls07Email::Programa() {
  static QString p = QStringLiteral("xdg-email");
  return p;
}

void Cls07Email::LimpaEnderecos() {
  for (QStringList &l : listas_)
    l.clear();
}

void Cls07Email::Iniciar() {
  LimpaEnderecos();
  anexos_.clear();
  mensagem_.clear();
  perfil_.clear();
  senha_.clear();
  userCancel_ = false;
}

int Cls07Email::AdressCount(int Index) const {
  return Index >= 0 && Index <= 2 ? int(listas_[Index].size()) : 0;
}

bool Cls07Email::AddAdress(int Index, const QString &Adress) {
  if (Index >= 0 && Index <= 2 && listas_[Index].size() < 32767)
    listas_[Index] << Adress;
  return true;
}

bool Cls07Email::AddFileAttach(const QString &sFile) {
  anexos_ << sFile;
  return true;
}

QString Cls07Email::GetAdress(int Index, int Item) const {
  if (Index < 0 || Index > 2 || Item < 1 || Item > listas_[Index].size())
    return {};
  return listas_[Index].at(Item - 1);
}

QString Cls07Email::GetFileAttach(int Item) const {
  return Item >= 1 && Item <= anexos_.size() ? anexos_.at(Item - 1) : QString();
}

QStringList Cls07Email::Argumentos(const QString &Assunto, const QString &Notas, const QString &AttachFile,
                                   const QString &AttachFile1) const {
  // Every value follows its option, so no text of the message is ever read
  // as an option. Addresses and the list's files go as they were given; the
  // program refuses an empty value, which is left out (the user may add what
  // is missing in the client). The two attachment arguments count only when
  // they are not blank.
  QStringList args{QStringLiteral("--utf8")};
  static const char *const opcoes[3] = {"--to", "--cc", "--bcc"};
  for (int k = 0; k < 3; ++k)
    for (const QString &a : std::as_const(listas_[k]))
      if (!a.isEmpty())
        args << QLatin1String(opcoes[k]) << a;
  if (!Assunto.isEmpty())
    args << QStringLiteral("--subject") << Assunto;
  if (!Notas.isEmpty())
    args << QStringLiteral("--body") << Notas;
  for (const QString &f : {AttachFile, AttachFile1})
    if (!f.trimmed().isEmpty())
      args << QStringLiteral("--attach") << f;
  for (const QString &f : std::as_const(anexos_))
    if (!f.isEmpty())
      args << QStringLiteral("--attach") << f;
  return args;
}

bool Cls07Email::EnviarDocumentoMail(const QString &Assunto, const QString &Notas, const QString &AttachFile,
                                     const QString &AttachFile1, int, int) {
  userCancel_ = false;
  const ProcessRunner::Result r = ProcessRunner::run(Programa(), Argumentos(Assunto, Notas, AttachFile, AttachFile1));
  if (!r.started) {
    mensagem_ = falhaEnvio(r.message.isEmpty() ? motivoSaida(3) : r.message);
    return false;
  }
  if (r.crashed || !r.finished) {
    mensagem_ = falhaEnvio(QStringLiteral("o programa de email terminou sem abrir a mensagem."));
    return false;
  }
  // xdg-email returns once the client has the message: what the user then
  // does there (send it or give it up) is the client's, like any message of his.
  if (r.exitCode == 0)
    return true;
  mensagem_ = falhaEnvio(motivoSaida(r.exitCode));
  return false;
}
