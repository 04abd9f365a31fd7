#pragma once
// "Arquivador de Documentos": the office's documents in one record window
// over the document database (the list by date, host record, folder or
// shortcut under the user's reading rights; the card with its versions,
// attachments and links tabs as line grids; the navigator tree beside them),
// saved and deleted through the archive's store (Arquivador::Loja) with
// their contents in one transaction. Work files go to a folder of the
// window's own, removed with it.
#include "Arquivador.h"
#include "ClsPlicEditSys.h"
#include "mail/Cls07Email.h"

#include <functional>

class QWidget;
class RecordWindow;
struct RecordWindowConfig;

namespace frmArquivador {

inline constexpr const char *Classe = "frmArquivador";

// The window's configuration for one opening.
RecordWindowConfig Configuracao(const Arquivador::Abertura &a);
// A new window (several may be open at once), shown; null when its
// declarations or its connection fail (told to the user).
RecordWindow *Abre(const Arquivador::Abertura &a, QWidget *dono = nullptr);
// Makes Arquivador::AbreArquivador open it.
void Instala();

// The recipients as the clerk gives them, put into the mail object's lists
// (its `ok` set when he confirmed): the address picker of the e-mail windows
// ("Lista de Endereços", on the working year's address lists) unless
// replaced (tests answer it).
using Destinatarios = std::function<void(QWidget *janela, Cls07Email &mail)>;
Destinatarios &EscolheDestinatarios();

// How the window's work files are opened or printed (ClsPlicEditSys::Ambiente);
// unset, the desktop's. Tests answer it.
ClsPlicEditSys::Ambiente &AmbienteFicheiros();

} // namespace frmArquivador
