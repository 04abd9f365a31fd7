// The employee list's Segurança Social commands: the contract of the employee of the current row, or those of
// every employee of the list, told to the Segurança Social by its sender program.
#include "frmFichaFuncEstado.h"

#include "EnvioSegSocial.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/AppSettings.h"

namespace frmFichaFunc {

namespace {

// The Segurança Social sender: the program the setting names (else the
// program folder's), for the year database of the window.
EnvioSegSocial::Configuracao configuracaoEnvio() {
  using namespace EnvioSegSocial;
  return ConfiguracaoDe(Sessao::atual().PastaPrograma(),
                        AppSettings::GetSetting(QString::fromLatin1(AplicacaoDefinicao),
                                                QString::fromLatin1(SeccaoDefinicao),
                                                QString::fromLatin1(ChaveDefinicao)));
}

// A run that could not be made is told with the program's own reason.
bool envioCorreu(RecordWindow &w, const EnvioSegSocial::Resultado &r) {
  if (r.executado)
    return true;
  CV2004RotinasBase::Mensagem(QStringLiteral("Não foi possível comunicar à Segurança Social.\n") + r.mensagem, titulo(),
                              4, 0, &w);
  return false;
}

} // namespace

// The contract of the employee of the list's current row; his answer reads the list again.
void comunicaFuncionario(RecordWindow &w) {
  const int id =
      w.Grelha()->rowCount() > 0 ? w.Grelha()->value(w.Grelha()->currentRow(), QStringLiteral("IdPessoa")).toInt() : 0;
  if (id <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de selecionar o funcionário..."), titulo(), 1, 0, &w);
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Comunicar as alterações do contrato deste funcionário?"), titulo(),
                                   3, 0, &w))
    return;
  const EnvioSegSocial::Resultado r =
      EnvioSegSocial::EnviarFicheiroWSSS(configuracaoEnvio(), w.Config().ligacao, 3, id);
  if (envioCorreu(w, r) && r.respondido)
    w.CarregaLista(false);
}

// The contracts of every employee of the list, in its order; then the list is read again.
void comunicaLista(RecordWindow &w) {
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a comunicação de dados à Segurança Social?"), titulo(), 3,
                                   0, &w))
    return;
  QVector<int> ids;
  w.Grelha()->fetchAll(); // every employee, not only the rows read so far
  for (int i = 0; i < w.Grelha()->rowCount(); ++i)
    if (const int id = w.Grelha()->value(i, QStringLiteral("IdPessoa")).toInt(); id > 0)
      ids << id;
  const QVector<EnvioSegSocial::Resultado> r =
      EnvioSegSocial::EnviarLista(configuracaoEnvio(), w.Config().ligacao, 3, ids);
  w.CarregaLista(false);
  if (!r.isEmpty())
    envioCorreu(w, r.last());
}

} // namespace frmFichaFunc
