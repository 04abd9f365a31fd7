#pragma once
// What the windows call to put pay slips on screen, on paper or into a
// mailbox: the pay-slip window's "Visualizar" and PRINT1 (preview of the
// slip on its card) and the print filter window's and the e-mail window's own
// commands. PRINTT and EEMAIL1/EEMAIL2 open those windows
// (ImpressaoRecibosJanelas.h).
#include "clsImpRec.h"

#include <functional>

class DbConnection;
class QComboBox;
class QWidget;

namespace ImpressaoRecibos {

// The company, user, margins, default model and printer option of the session.
ContextoRecibos Contexto();

// Shows the job's slips in a new preview window (not modal; it keeps the
// laid-out pages; an empty one when the choice holds no slip), its pages
// printing on the printer a print would take (`impressora` chosen, as
// imprime reads it). False, after telling the user why, when the model
// cannot be used.
bool preview(DbConnection &cn, const PedidoImpressao &p, const QString &modelo, QWidget *dono = nullptr,
             const QString &impressora = QString());
// Prints the job's slips at once on the chosen printer (blank: the model's,
// else the system's default; the workstation's default printer when its
// option says so).
bool imprime(DbConnection &cn, const PedidoImpressao &p, const QString &modelo, const QString &impressora,
             QWidget *dono = nullptr);
// Lists the print models in the model picker (the value of an entry its code)
// and chooses the configured default slip model, else the standard one.
// False when the models cannot be read.
bool CarregaModelos(DbConnection &cn, QComboBox *combo);

// The device printed pages go to: the printer the document names, through
// Qt's printer. Tests put a stand-in in its place (empty: the real one again).
using Impressora = std::function<bool(const ReportDocument &doc, QString &erro)>;
void definirImpressora(Impressora f);
// Prints the pages on that device; false with the reason.
bool ImprimeDocumento(const ReportDocument &doc, QString &erro);

// The single slip IdRecibo in a preview, in the configured default model.
bool previewRecibo(DbConnection &cn, int idRecibo, QWidget *dono = nullptr);

// The limits of the processed and closed slips of a period (0: the whole
// year), or of one slip number; false when there are none.
struct Limites {
  int NumInf = 0, NumMax = 0, registos = 0;
  QString NumPessoaMin, NumPessoaMax, NomeMin, NomeMax;
};
bool Limites(DbConnection &cn, int periodo, int numRecibo, struct Limites &l);

} // namespace ImpressaoRecibos
