#pragma once
// The windows the pay-slip window opens on a period's slips: the print filter
// window (PRINTT) and the e-mail window (EEMAIL1, EEMAIL2), each given the
// limits of the slips there are.
#include <QString>

class DbConnection;
class QWidget;

namespace ImpressaoRecibos {

// PRINTT: opens the print filter window for the period (not modal);
// "Não existem Recibos para Impressão." when there is nothing to print.
QWidget *abreFiltro(DbConnection &cn, int periodo, const QString &nomePeriodo, QWidget *dono = nullptr);

// EEMAIL1 (numRecibo: the slip on the card) and EEMAIL2 (0: every slip of the
// period): the e-mail window, modal, on the opener's connection;
// "Não existem Recibos para enviar." when there is nothing to send.
void abreEmail(DbConnection &cn, int periodo, const QString &nomePeriodo, int numRecibo, QWidget *dono = nullptr);

} // namespace ImpressaoRecibos
