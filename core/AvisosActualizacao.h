#pragma once
// The notices an update of the year's declaration tables gives as it runs:
// its length and title as it begins, one notice per piece of work done, a
// failure's text (what it was doing and the statement) with its reason, and
// its end with the result. An update that finds nothing to do gives its
// beginning alone. Any receiver may be left empty; none is needed.
#include <QString>
#include <functional>

struct AvisosActualizacao {
  std::function<void(int maximo, const QString &titulo)> OnBegin;
  std::function<void()> OnExecute;
  std::function<void(bool status)> OnStop;
  std::function<void(const QString &info, const QString &msgErro)> OnError;

  // The title every declaration update announces, with its length.
  static QString tituloDeclaracao() { return QStringLiteral("Gerar Ficheiro Mensal de Remunerações"); }
  static constexpr int maximoDeclaracao = 12;
  // The income types' updates give the caller's connection back opened anew
  // with this many seconds for both its time-outs.
  static constexpr int segundosLigacao = 120;

  void comeca() const {
    if (OnBegin)
      OnBegin(maximoDeclaracao, tituloDeclaracao());
  }
  void executa() const {
    if (OnExecute)
      OnExecute();
  }
  // The end of a full run.
  bool termina() const {
    if (OnStop)
      OnStop(true);
    return true;
  }
  // A failure: its text and reason, then the end with False.
  bool falha(const QString &info, const QString &msgErro) const {
    if (OnError)
      OnError(info, msgErro);
    if (OnStop)
      OnStop(false);
    return false;
  }
};
