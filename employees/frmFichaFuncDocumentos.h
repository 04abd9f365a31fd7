#pragma once
// The employee window's document keys and links (the toolbar keys DOC and DOC+, the side-bar item TABDOC).
#include "documents/ClsPlicQvt.h"
#include "documents/clsPlicAtalhos.h"
#include "forms/RecordWindow.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ClsAppContexto.h"

#include <QAction>
#include <QObject>

namespace frmFichaFunc {

// The window's document keys and its employees' document links: the host the
// shortcuts work on (the toolbar keys DOC and DOC+, the side-bar item TABDOC)
// and the document-management id of the employee on the card (IdPlicFicha,
// 0 while none).
class DocumentosFicha : public QObject, public AnfitriaoAtalhos {
public:
  explicit DocumentosFicha(RecordWindow &w);

  bool TemTecla(const QString &chave) const override { return m_w.Tecla(chave) != nullptr; }
  void MostraTecla(const QString &chave, bool visivel) override {
    if (QAction *a = m_w.Tecla(chave))
      a->setVisible(visivel);
  }
  void ActivaTecla(const QString &chave, bool activa) override {
    if (QAction *a = m_w.Tecla(chave))
      a->setEnabled(activa);
  }
  void RemoveItem(const QString &grupo, const QString &chave) override {
    if (ButtonBar *barra = m_w.Barra())
      barra->removeItem(grupo, chave);
  }
  void IconeItem(const QString &grupo, const QString &chave, const QString &icone) override {
    if (ButtonBar *barra = m_w.Barra())
      barra->setItemIcon(grupo, chave, icone);
  }

  static bool GestaoLigada() { return ClsAppContexto::atual().PlicON(); }
  int IdPlicFicha() const { return m_idPlicFicha; }
  void setIdPlicFicha(int id) { m_idPlicFicha = id; }

  clsPlicAtalhos atalhos;
  ClsPlicQvt plicQvt;

private:
  RecordWindow &m_w;
  int m_idPlicFicha = 0;
};

// The documents of the employee on the card or of the list's current row.
void anexarDocumentos(RecordWindow &w);

} // namespace frmFichaFunc
