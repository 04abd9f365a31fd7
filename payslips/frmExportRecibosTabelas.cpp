// The transfer window's own tables: the lines' IBAN columns, added when the
// window opens on a year that lacks them, and the SEPA hand-off, which makes
// the company table EmpSEPA when the year lacks it and rewrites its row before
// the file is written.
#include "frmExportRecibos.h"

#include "ConversorSEPA.h"
#include "TransferenciasSchema.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasEsquema.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "shell/ClsAppContexto.h"

namespace {

namespace TB = TransferenciasBancarias;

const QString kEmpresa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

} // namespace

void frmExportRecibos::ExportaSEPA() {
  const int numero = numeroDaLinha(2);
  if (numero <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de seleccionar a uma linha com os dados para a trnsferência..."),
                                kEmpresa, 1, 0, this);
    return;
  }
  const TB::Contexto c = contexto();
  if (!c.cn)
    return;
  if (!c.utilizador.Autoriza(TB::Direito)) {
    aviso(TB::SemDireito());
    return;
  }
  // A year without the company table, or with one lacking NIF, gets it made.
  if (!CV2004RotinasBase::ExisteCampo(QStringLiteral("NIF"), QStringLiteral("EmpSEPA"), *c.cn) && !CriaTabelaSEPA())
    return;
  const ClsAppContexto &app = ClsAppContexto::atual();
  QString erro;
  if (!ConversorSEPA::RegistaEmpresa(
          *c.cn,
          {app.AppEmpresa(), app.AppEmpMorada(), app.AppEmpCPostal(), app.AppEmpNCtr(), Sessao::atual().PaisInstalacao},
          erro)) {
    // The error dialog, which also logs it.
    QString texto = QStringLiteral("REGISTAR EMPRESA SEPA");
    CV2004RotinasBase::MostraErro(texto, 0, 0, erro);
    return;
  }
  QString nome, titulo, filtro = QStringLiteral("SEPA XML (*.xml)| *.xml");
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoGravar(nome, titulo, true, filtro, indice, QString(),
                                      QStringLiteral("Exportar para SEPA "), QStringLiteral("xml"), this, opcoes))
    return;
  if (!ConversorSEPA::Converte(c, numero, Sessao::atual().relogio->agora(), nome, erro)) {
    aviso(erro);
    return;
  }
  aviso(QStringLiteral("Ficheiro Gerado com Sucesso"));
}

bool frmExportRecibos::ActualizaExportDetail() {
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  QString instrucao, erro;
  if (TransferenciasSchema::ActualizaExportDetail(*cn, instrucao, erro))
    return true;
  QString texto = QStringLiteral("FALHA ACTUALIZAR:") + instrucao;
  CV2004RotinasBase::MostraErro(texto, 0, 0, erro);
  return false;
}

bool frmExportRecibos::CriaTabelaSEPA() {
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  QString erro;
  if (TransferenciasSchema::CriaTabelaSEPA(*cn, erro))
    return true;
  QString texto = QStringLiteral("CRIAR TABELA SEPA");
  CV2004RotinasBase::MostraErro(texto, 0, 0, erro);
  return false;
}
