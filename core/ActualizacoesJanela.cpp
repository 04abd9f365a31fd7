/*
 * Keeps two process-wide tables of update functions, both keyed by the enum value: one for plain
 * updates, one for updates in groups. Installing fills them; a later call looks its function up
 * and runs it on the connection it is given, an absent or empty function counting as nothing to
 * do.
 */
#include "ActualizacoesJanela.h"

#include "RotinasMensagem.h"

#include <QHash>

namespace ActualizacoesJanela {

namespace {
QHash<int, Actualizacao> &instaladas() {
  static QHash<int, Actualizacao> h;
  return h;
}
QHash<int, ActualizacaoEmGrupos> &emGrupos() {
  static QHash<int, ActualizacaoEmGrupos> h;
  return h;
}
} // namespace

void Instala(Qual qual, Actualizacao a) {
  if (!a)
    emGrupos().remove(int(qual));
  // An empty function is stored too: value() gives an equally empty one for a missing key, so
  // Corre treats both alike.
  instaladas().insert(int(qual), std::move(a));
}

void InstalaEmGrupos(Qual qual, ActualizacaoEmGrupos a) {
  emGrupos().insert(int(qual), std::move(a));
}

void CorreEmGrupos(Qual qual, DbConnection &cn, const FalhaGrupo &falha, int grupos) {
  const ActualizacaoEmGrupos a = emGrupos().value(int(qual));
  if (a && grupos != 0)
    a(cn, grupos, falha);
}

bool Corre(Qual qual, DbConnection &cn, QString &mensagem) {
  const Actualizacao a = instaladas().value(int(qual));
  if (!a)
    return true;
  return a(cn, mensagem);
}

bool CorreAvisando(Qual qual, DbConnection &cn, const QString &titulo, QWidget *dono) {
  QString mensagem;
  if (Corre(qual, cn, mensagem))
    return true;
  CV2004RotinasBase::Mensagem(mensagem, titulo, 4, 0, dono);
  return false;
}

} // namespace ActualizacoesJanela
