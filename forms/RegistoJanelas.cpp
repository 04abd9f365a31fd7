/*
 * Keeps, per class name, a window's factory, its reopening check and its alternative access
 * demands, in one shared store behind registo(). The three maps are independent, so a demand may
 * be declared before a factory or without one. permitido() weighs the stored demands against
 * factos(), asked afresh at each call.
 */
#include "RegistoJanelas.h"

#include "ServicosFicha.h"

#include <QHash>

namespace RegistoJanelas {
namespace {

struct Registo {
  QHash<QString, Fabrica> fabricas;
  QHash<QString, Reabertura> reaberturas;
  QHash<QString, QList<Exigencia>> exigencias;
  Verificador verificador;
};

// Built on the first call, so a registration made during static initialisation already finds the
// maps constructed.
Registo &registo() {
  static Registo r;
  return r;
}

} // namespace

QString TextoIndisponivel() {
  return QStringLiteral("Esta opção ainda não está disponível.");
}

QString TextoSemPermissao() {
  return Direitos::TextoSemPermissao();
}

void regista(const QString &classe, Fabrica fabrica) {
  registo().fabricas.insert(classe, std::move(fabrica));
}

bool existe(const QString &classe) {
  return registo().fabricas.contains(classe);
}

QStringList classes() {
  QStringList lista = registo().fabricas.keys();
  // QHash gives its keys in no fixed order.
  lista.sort();
  return lista;
}

void remove(const QString &classe) {
  // The access demand stays, so a class registered again is still held to it.
  registo().fabricas.remove(classe);
  registo().reaberturas.remove(classe);
}

void registaReabertura(const QString &classe, Reabertura reabertura) {
  registo().reaberturas.insert(classe, std::move(reabertura));
}

bool reabre(const QString &classe, QWidget *janela, QString &porque) {
  // An unknown class yields an empty function, which counts as consent and leaves porque
  // untouched.
  const Reabertura verifica = registo().reaberturas.value(classe);
  return !verifica || verifica(janela, porque);
}

void exige(const QString &classe, const Exigencia &exigencia) {
  exigeAlguma(classe, QList<Exigencia>{exigencia});
}

void exigeAlguma(const QString &classe, const QList<Exigencia> &alternativas) {
  // An empty demand among the roads lets anyone in: the class demands nothing.
  QList<Exigencia> lista;
  for (const Exigencia &e : alternativas) {
    if (e.vazia()) {
      lista.clear();
      break;
    }
    // Repeats are dropped and order is kept: A, B, A is stored as A, B, and exigenciaDe() then
    // answers A.
    if (!lista.contains(e))
      lista.append(e);
  }
  if (lista.isEmpty())
    registo().exigencias.remove(classe);
  else
    registo().exigencias.insert(classe, lista);
}

Exigencia exigenciaDe(const QString &classe) {
  return registo().exigencias.value(classe).value(0);
}

QList<Exigencia> exigenciasDe(const QString &classe) {
  return registo().exigencias.value(classe);
}

void defineVerificador(const Verificador &verificador) {
  registo().verificador = verificador;
}

Direitos::Factos factos() {
  if (registo().verificador)
    return registo().verificador();
  return ServicosFicha::factos();
}

bool permitido(const QString &classe) {
  return Direitos::cumpreAlguma(exigenciasDe(classe), factos());
}

Fabrica fabrica(const QString &classe) {
  return registo().fabricas.value(classe);
}

} // namespace RegistoJanelas
