#include "RegistoJanelas.h"

#include "cls2004UserGab.h"

#include "core/RotinasMensagem.h"

#include <QHash>
#include <QWidget>

namespace RegistoJanelas {
namespace {

struct Registo {
  QHash<QString, Fabrica> fabricas;
  QHash<QString, Exigencia> exigencias;
  Verificador verificador;
};

Registo &registo() {
  static Registo r;
  return r;
}

} // namespace

QString TextoIndisponivel() {
  return QStringLiteral("Esta opção ainda não está disponível.");
}

QString TextoSemPermissao() {
  return QStringLiteral("Não tem permissão para utilizar esta opção.");
}

void regista(const QString &classe, Fabrica fabrica) {
  registo().fabricas.insert(classe, std::move(fabrica));
}

bool existe(const QString &classe) {
  return registo().fabricas.contains(classe);
}

void remove(const QString &classe) {
  registo().fabricas.remove(classe);
}

void exige(const QString &classe, const Exigencia &exigencia) {
  registo().exigencias.insert(classe, exigencia);
}

Exigencia exigenciaDe(const QString &classe) {
  return registo().exigencias.value(classe);
}

void defineVerificador(const Verificador &verificador) {
  registo().verificador = verificador;
}

bool permitido(const QString &classe) {
  const Exigencia e = exigenciaDe(classe);
  Verificador v = registo().verificador;
  // Unset: the user of the log-in.
  if (!v.autoriza)
    v.autoriza = [](int n) { return cls2004UserGab::atual().Autoriza(n); };
  if (!v.supervisor)
    v.supervisor = [] { return cls2004UserGab::atual().Supervisor(); };
  const bool ehSupervisor = v.supervisor && v.supervisor();
  if (e.supervisor && !ehSupervisor)
    return false;
  if (e.direito >= 0) {
    if (ehSupervisor)
      return true;
    return v.autoriza && v.autoriza(e.direito);
  }
  return true;
}

QWidget *abre(const QString &classe, QWidget *pai) {
  const auto it = registo().fabricas.constFind(classe);
  if (it == registo().fabricas.constEnd() || !*it) {
    CV2004RotinasBase::Mensagem(TextoIndisponivel(), CV2004RotinasBase::TituloMensagem(), 1, 0, pai);
    return nullptr;
  }
  if (!permitido(classe)) {
    CV2004RotinasBase::Mensagem(TextoSemPermissao(), CV2004RotinasBase::TituloMensagem(), 4, 0, pai);
    return nullptr;
  }
  QWidget *w = (*it)(pai);
  if (w && w->objectName().isEmpty())
    w->setObjectName(classe);
  return w;
}

} // namespace RegistoJanelas
