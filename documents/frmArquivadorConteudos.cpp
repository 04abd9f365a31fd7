// The archive window's contents: the card's document, its versions and
// attachments (loaded, viewed, edited, printed, exported, e-mailed, removed).
#include "frmArquivadorInterno.h"

#include "core/ClsPlicTabelas.h"
#include "core/DialogosFicheiro.h"
#include "core/Sessao.h"
#include "forms/ServicosFicha.h"
#include "frmArqAnexo.h"
#include "frmArqLoad.h"
#include "platform/db/DbConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace frmArquivador::Interno {

QString caminhoTrabalho(const Estado &e, const QString &prefixo, qint32 id, const QString &tipo) {
  return QDir(e.pasta.path()).filePath(prefixo + QString::number(id) + QLatin1Char('.') + tipo.trimmed());
}

void carregaVersoesAnexos(Estado &e) {
  e.versoesLidas = true;
  e.anexosAlterados = false;
  Ampulheta ampulheta(true);
  const qint32 id = e.idActual();
  QVector<QVariantMap> versoes, anexos;
  // A read that fails is told with its step (1 the versions, 3 the attachments); the lists keep what was read.
  int passoFalhado = 0;
  QString erro;
  if (id > 0 && e.w.Ligacao()) {
    DbConnection &cn = *e.w.Ligacao();
    QSqlQuery q;
    if (!cn.query(q,
                  QStringLiteral("SELECT IdVersao, NumVersao, DtVersao, ObsVersao, TipoObjVersao, "
                                 "ZipObjVersao, ControloHora, ControloData, ControloUser, BD FROM "
                                 "PlicVersao WHERE IdPlic = ? ORDER BY NumVersao DESC"),
                  {id})) {
      passoFalhado = 1;
      erro = cn.lastError();
    } else {
      while (q.next()) {
        // Keyed by the names as written (PostgreSQL gives the columns' names in lower case).
        static const char *const nomes[] = {
            "IdVersao",     "NumVersao",    "DtVersao",     "ObsVersao",    "TipoObjVersao",
            "ZipObjVersao", "ControloHora", "ControloData", "ControloUser", "BD"};
        QVariantMap m;
        for (int i = 0; i < int(std::size(nomes)); ++i)
          m.insert(QString::fromLatin1(nomes[i]), q.value(i));
        versoes << m;
      }
    }
    QSqlQuery a;
    if (passoFalhado == 0 &&
        !cn.query(a,
                  QStringLiteral("SELECT IdAnexo, ObsAnexo, NomeAnexo, TipoObjAnexo, ZipObjAnexo, BD FROM "
                                 "PlicAnexo WHERE IdPlic = ? ORDER BY IdAnexo"),
                  {id})) {
      passoFalhado = 3;
      erro = cn.lastError();
    } else if (passoFalhado == 0) {
      while (a.next()) {
        const qint32 ida = a.value(0).toInt();
        const QString tipo = a.value(3).toString().trimmed();
        anexos << QVariantMap{{QStringLiteral("IdAnexo"), ida},
                              {QStringLiteral("Accao"), 0},
                              {QStringLiteral("ObsAnexo"), a.value(1).toString()},
                              {QStringLiteral("NomeAnexo"), a.value(2).toString()},
                              {QStringLiteral("TipoObjAnexo"), tipo},
                              {QStringLiteral("Ficheiro"), caminhoTrabalho(e, QStringLiteral("TMP_AN_"), ida, tipo)},
                              {QStringLiteral("Zipado"), a.value(4).toInt()},
                              {QStringLiteral("Eliminar"), 1},
                              {QStringLiteral("BD"), a.value(5).toString().trimmed()}};
      }
    }
  }
  e.versoes->Carrega(versoes);
  e.anexos->Carrega(anexos);
  if (passoFalhado != 0) {
    ampulheta.desliga();
    QString m = QStringLiteral("(%1) FALHA - PREPARAR LISTA DE ANEXOS/VERSÕES ").arg(passoFalhado);
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
}

void botoesDocumento(Estado &e) {
  const bool fechado = e.k.fechado.marcada(e.w);
  // The user's rights on this document as the mode now stands (a new card counts the right to create).
  const bool escreve = e.direitoEditar();
  const bool anexa = e.direitoAnexar();
  const bool tem = !e.semConteudo;
  // The stored document goes out only from a card as it was read: not after its first change.
  const bool disponivel =
      e.k.documento.marcada(e.w) && !e.conteudo.editado && !e.conteudo.externo && !e.w.DadosAlterados();
  const bool versoes = e.opt[0] && e.opt[0]->isChecked();
  auto activa = [&](int i, bool v) {
    if (e.btFile[i])
      e.btFile[i]->setEnabled(v);
  };
  activa(0, !fechado && escreve);
  activa(5, !fechado && escreve && tem);
  activa(2, !fechado && escreve && tem);
  // A file the clerk loaded opens only to be edited.
  activa(1, tem && !e.conteudo.externo);
  activa(12, tem);
  activa(4, tem && disponivel);
  activa(3, tem && disponivel);
  activa(6, !fechado && escreve && anexa);
  activa(11, !fechado && escreve && anexa);
  activa(8, !fechado && escreve && anexa && !versoes);
  activa(7, true);
  activa(14, true);
  activa(9, disponivel);
  activa(10, disponivel);
}

void marcaAlterado(Estado &e) {
  if (e.w.SeguirAlteracoes())
    e.w.MarcarFichaAlterada();
}

// The card's document to its work file and to the desktop, read only when
// only viewed. The stored contents are read only while the card holds no
// contents of its own (none loaded, none opened for editing); a work file
// already opened for editing is opened again as it stands, so the clerk's
// changes in it stay until the save reads it back.
void abreDocumento(Estado &e, bool editar, bool imprimir) {
  const bool novo = e.w.EmInsercao();
  if (!novo && !e.conteudo.externo)
    e.conteudo.ficheiro = caminhoTrabalho(e, QStringLiteral("DOC_TMP_"), e.idActual(), e.conteudo.tipo);
  if (!e.conteudo.externo && !e.conteudo.editado && !novo) {
    if (!e.edit.GetDocumento(*e.w.Ligacao(), ClsPlicEditSys::TipoDocumento, e.k.bd.em(e.w)->text().trimmed(),
                             e.idActual(), e.conteudoDoc, false, false)) {
      e.mensagem(e.edit.Mensagem(), 4);
      return;
    }
    e.trabalhoAberto = false;
  }
  const bool escreve = !e.semConteudo && !e.conteudo.externo && !e.trabalhoAberto;
  if (!e.edit.EditarDocumento(escreve, !editar, e.conteudo.ficheiro, e.conteudoDoc, imprimir, true, true)) {
    e.mensagem(e.edit.Mensagem(), 4);
    return;
  }
  if (editar) {
    e.trabalhoAberto = true;
    e.conteudo.editado = true;
    marcaAlterado(e);
  }
}

namespace {

// A model of the document database: its bytes and type. Told to the clerk
// (and false) when it is gone or holds nothing; false with `erro` set when
// it could not be read.
bool leModelo(Estado &e, qint32 id, QByteArray &dados, QString &tipo, QString &erro) {
  DbConnection &cn = *e.w.Ligacao();
  const QString tabela = ClsPlicTabelas::global().Nome(cn, ClsPlicTabelas::Modelo, &erro);
  QSqlQuery q;
  if (tabela.isEmpty() ||
      !cn.query(q, QStringLiteral("SELECT ObjModelo, TipoModelo FROM %1 WHERE IdModelo = ?").arg(tabela), {id})) {
    if (erro.isEmpty())
      erro = cn.lastError();
    return false;
  }
  if (!q.next()) {
    e.mensagem(QStringLiteral("Modelo não encontrado na Base Dados"));
    return false;
  }
  dados = q.value(0).toByteArray();
  tipo = q.value(1).toString().trimmed();
  if (dados.isEmpty()) {
    e.mensagem(QStringLiteral("Modelo sem Documento Carregado"));
    return false;
  }
  return true;
}

// The card's pending contents: a file of the clerk's (`externo`, stored as
// it is) or a work file the save reads back.
void poeConteudo(Estado &e, const QString &ficheiro, const QString &tipo, bool externo, bool eliminarOrigem) {
  e.conteudo.externo = externo;
  e.conteudo.editado = !externo;
  e.conteudo.eliminarOrigem = eliminarOrigem;
  e.conteudo.ficheiro = ficheiro;
  e.conteudo.tipo = tipo.left(50);
  e.semConteudo = false;
  e.trabalhoAberto = false;
  e.k.tipo.em(e.w)->setText(e.conteudo.tipo);
  e.k.documento.em(e.w)->setChecked(true);
  marcaAlterado(e);
  botoesDocumento(e);
}

// The card's contents from a model: they become the card's own and are
// opened for editing in the work file of a new (DOC_NEW_) or stored
// (DOC_TMP_) document; the save reads that file back. Under the load's
// hourglass, put off before a failure is told.
void carregaModeloDocumento(Estado &e, qint32 idModelo, Ampulheta &ampulheta) {
  QByteArray dados;
  QString tipo, erro;
  if (!leModelo(e, idModelo, dados, tipo, erro)) {
    if (!erro.isEmpty()) {
      ampulheta.desliga();
      QString m = QStringLiteral("FALHA AO CARREGAR MODELO DE DOCUMENTO");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
    return;
  }
  e.conteudoDoc = dados;
  poeConteudo(e, caminhoTrabalho(e, QStringLiteral("DOC_NEW_"), e.w.EmInsercao() ? 0 : e.idActual(), tipo), tipo, false,
              false);
  abreDocumento(e, true, false);
}

} // namespace

void carregaDocumento(Estado &e) {
  frmArqLoad d(&e.w);
  d.AdoCn = e.w.Ligacao();
  d.ObEditar = &e.edit;
  d.Descritivo = e.k.descricao.em(e.w)->text();
  d.NomeBase = e.k.nome.em(e.w)->text();
  d.Compactar = e.k.compactar.marcada(e.w);
  d.Eliminar = e.cfg.Eliminar;
  d.Carregar();
  d.exec();
  // The hourglass once the dialog is closed, until the contents are the card's.
  Ampulheta ampulheta(true);
  if (!d.Resposta)
    return;
  const int tipo = d.TipoResposta.toInt();
  if (tipo != 0 && tipo != 1 && tipo != 2)
    return;
  e.k.compactar.em(e.w)->setChecked(d.Compactar);
  e.k.descricao.em(e.w)->setText(d.Descritivo);
  e.k.nome.em(e.w)->setText(d.NomeBase.left(50));
  if (tipo == 1) {
    carregaModeloDocumento(e, d.ModeloID, ampulheta);
    return;
  }
  poeConteudo(e, d.Ficheiro, QFileInfo(d.Ficheiro).suffix(), true, d.Eliminar);
}

void novaVersao(Estado &e) {
  if (!e.direitoAnexar()) {
    e.mensagem(QStringLiteral("Não tem autorização para criar uma nova versão do documento."), 1);
    return;
  }
  if (e.w.DadosAlterados() || e.w.EmInsercao() || (e.w.Botao(0) && e.w.Botao(0)->isEnabled())) {
    e.mensagem(QStringLiteral("Só pode criar nova versão depois de gravar o documento."), 1);
    return;
  }
  if (!e.k.documento.marcada(e.w)) {
    e.mensagem(QStringLiteral("Só pode criar nova versão depois de indicar o documento."), 1);
    return;
  }
  frmArqAnexo d(&e.w);
  d.UsoVersao = true;
  d.Carregar();
  d.exec();
  if (!d.Resposta)
    return;
  QStringList bases = e.loja->bases;
  bases << e.loja->bdDocumentos << e.k.bd.em(e.w)->text();
  QString erro;
  // Read from, and kept in, the configured archive database.
  if (!Arquivador::PreparaBases(*e.w.Ligacao(), bases, {}, erro) ||
      !e.edit.Versionar(*e.w.Ligacao(), e.idActual(), e.cfg.BDDocumentos.trimmed(), e.k.compactar.marcada(e.w),
                        e.conteudo.tipo, d.Descritivo)) {
    e.mensagem(erro.isEmpty() ? e.edit.Mensagem() : erro, 4);
    return;
  }
  carregaVersoesAnexos(e);
}

void adicionaAnexo(Estado &e) {
  frmArqLoad d(&e.w);
  d.AdoCn = e.w.Ligacao();
  d.ObEditar = &e.edit;
  d.Compactar = e.k.compactar.marcada(e.w);
  d.Eliminar = e.cfg.Eliminar;
  d.Carregar();
  d.exec();
  // The hourglass once the dialog is closed, until the row is in the list and a model's file is open.
  Ampulheta ampulheta(true);
  if (!d.Resposta)
    return;
  const int tipo = d.TipoResposta.toInt();
  if (tipo != 0 && tipo != 1 && tipo != 2)
    return;
  QString ficheiro = d.Ficheiro;
  bool eliminar = d.Eliminar;
  QByteArray modelo;
  if (tipo == 2) {
    // A scanned PDF is the window's own file: it goes once stored.
    eliminar = true;
    e.edit.AddToDelete(ficheiro);
  } else if (tipo == 1) {
    QString extensao, erro;
    if (!leModelo(e, d.ModeloID, modelo, extensao, erro)) {
      if (!erro.isEmpty()) {
        ampulheta.desliga();
        QString m = QStringLiteral("FALHA AO CARREGAR ANEXO");
        CV2004RotinasBase::MostraErro(m, 0, 0, erro);
      }
      return;
    }
    const QString hora = ServicosFicha::contexto().relogio->agora().toString(QStringLiteral("HH_mm_ss"));
    ficheiro = QDir(e.pasta.path())
                   .filePath(QStringLiteral("ANX_NEW_%1_%2.%3").arg(QString::number(e.idActual()), hora, extensao));
  }
  if (!e.versoesLidas)
    carregaVersoesAnexos(e);
  marcaAlterado(e);
  QVector<QVariantMap> linhas;
  for (int i = 0; i < e.anexos->Quantas(); ++i)
    linhas << e.anexos->Linha(i).valores;
  linhas << QVariantMap{{QStringLiteral("IdAnexo"), -1},
                        {QStringLiteral("Accao"), 1},
                        {QStringLiteral("ObsAnexo"), d.Descritivo},
                        {QStringLiteral("NomeAnexo"), d.NomeBase},
                        {QStringLiteral("TipoObjAnexo"), QFileInfo(ficheiro).suffix().left(25)},
                        {QStringLiteral("Ficheiro"), ficheiro},
                        {QStringLiteral("Zipado"), d.Compactar ? 1 : 0},
                        {QStringLiteral("Eliminar"), eliminar ? 1 : 0},
                        {QStringLiteral("BD"), e.k.bd.em(e.w)->text().trimmed()}};
  const bool lidas = e.versoesLidas;
  e.anexos->Carrega(linhas);
  e.versoesLidas = lidas;
  e.anexosAlterados = true;
  // A model's attachment is written out and opened for the clerk to edit before the save.
  if (tipo == 1 && !e.edit.EditarDocumento(true, false, ficheiro, modelo, false, true, true))
    e.mensagem(e.edit.Mensagem(), 4);
}

void removeAnexo(Estado &e) {
  const int i = e.anexos->Actual();
  if (i < 0 || e.anexos->Linha(i).inteiro(QStringLiteral("IdAnexo")) == 0) {
    e.mensagem(QStringLiteral("Não tem anexo selecionado para remover"));
    return;
  }
  const LinhaGrelha &l = e.anexos->Linha(i);
  const int accao = l.inteiro(QStringLiteral("Accao"));
  const int nova = accao == 2 ? (l.inteiro(QStringLiteral("IdAnexo")) == -1 ? 1 : 0) : 2;
  e.anexos->Poe(i, QStringLiteral("Accao"), nova);
  e.anexosAlterados = true;
  marcaAlterado(e);
}

void notasAnexo(Estado &e) {
  if (!e.btFile[11] || !e.btFile[11]->isEnabled())
    return;
  const int i = e.anexos->Actual();
  if (i < 0 || e.anexos->Linha(i).inteiro(QStringLiteral("IdAnexo")) == 0)
    return;
  const LinhaGrelha &l = e.anexos->Linha(i);
  frmArqAnexo d(&e.w);
  d.Descritivo = l.texto(QStringLiteral("ObsAnexo"));
  d.NomeAnexo = l.texto(QStringLiteral("NomeAnexo"));
  d.UsoVersao = false;
  d.Carregar();
  d.exec();
  if (!d.Resposta)
    return;
  if (l.inteiro(QStringLiteral("Accao")) == 0)
    e.anexos->Poe(i, QStringLiteral("Accao"), 3);
  e.anexos->Poe(i, QStringLiteral("ObsAnexo"), d.Descritivo);
  e.anexos->Poe(i, QStringLiteral("NomeAnexo"), d.NomeAnexo);
  e.anexosAlterados = true;
  marcaAlterado(e);
}

namespace {

// The current version or attachment: its kind, id, archive and name.
struct Escolhido {
  int tipo = ClsPlicEditSys::TipoAnexo;
  qint32 id = 0;
  int accao = 0;
  QString bd, nome, tipoFicheiro;
  int numVersao = 0;
};

Escolhido escolhido(Estado &e) {
  Escolhido s;
  const bool versoes = e.opt[0]->isChecked();
  GrelhaLinhas *g = versoes ? e.versoes : e.anexos;
  // The kind even without a row: the notice names what is missing.
  if (versoes)
    s.tipo = ClsPlicEditSys::TipoVersao;
  const int i = g->Actual();
  if (i < 0)
    return s;
  const LinhaGrelha &l = g->Linha(i);
  if (versoes) {
    s.id = l.inteiro(QStringLiteral("IdVersao"));
    s.bd = l.texto(QStringLiteral("BD"));
    s.tipoFicheiro = l.texto(QStringLiteral("TipoObjVersao"));
    s.numVersao = l.inteiro(QStringLiteral("NumVersao"));
    s.nome = Arquivador::NomeVersao(e.k.nome.em(e.w)->text(), e.idActual(), l.inteiro(QStringLiteral("NumVersao")),
                                    s.tipoFicheiro);
  } else {
    s.id = l.inteiro(QStringLiteral("IdAnexo"));
    s.accao = l.inteiro(QStringLiteral("Accao"));
    s.bd = l.texto(QStringLiteral("BD"));
    s.tipoFicheiro = l.texto(QStringLiteral("TipoObjAnexo"));
    s.nome = Arquivador::NomeAnexo(l.texto(QStringLiteral("NomeAnexo")), s.id, s.tipoFicheiro);
  }
  return s;
}

bool escolhidoGuardado(Estado &e, const Escolhido &s, bool exportar) {
  if (s.id == 0) {
    e.mensagem(s.tipo == ClsPlicEditSys::TipoVersao ? QStringLiteral("Não existe nenhuma versão seleccionada.")
                                                    : QStringLiteral("Não existe nenhum anexo seleccionado."));
    return false;
  }
  if (s.accao == 2) {
    e.mensagem(QStringLiteral("Anexo marcado para eliminação."));
    return false;
  }
  if (s.accao == 1) {
    e.mensagem(exportar ? QStringLiteral("Não pode exportar anexos novos ou editados.")
                        : QStringLiteral("Não pode enviar anexos novos ou editados."));
    return false;
  }
  return true;
}

} // namespace

void abreAnexoVersao(Estado &e, bool editar, bool imprimir) {
  const Escolhido s = escolhido(e);
  if (s.id == 0) {
    e.mensagem(s.tipo == ClsPlicEditSys::TipoVersao ? QStringLiteral("Não existe nenhuma versão seleccionada.")
                                                    : QStringLiteral("Não existe nenhum anexo seleccionado."));
    return;
  }
  if (s.accao == 2) {
    e.mensagem(QStringLiteral("Anexo marcado para eliminação."));
    return;
  }
  const bool versao = s.tipo == ClsPlicEditSys::TipoVersao;
  // A version is only viewed or printed.
  if (versao)
    editar = false;
  const int i = (versao ? e.versoes : e.anexos)->Actual();
  const QString ficheiro = versao ? caminhoTrabalho(e, QStringLiteral("TMP_VER_"), s.id, s.tipoFicheiro)
                                  : e.anexos->Linha(i).texto(QStringLiteral("Ficheiro")).trimmed();
  const bool apagaDepois = versao || e.anexos->Linha(i).inteiro(QStringLiteral("Eliminar")) == 1;
  // A new attachment shows its own file, an edited one the file being
  // edited: neither is written over, so the clerk's changes stay in it.
  const bool escreve = versao || (s.id > 0 && s.accao != 1);
  QByteArray dados;
  if (escreve && !e.edit.GetDocumento(*e.w.Ligacao(), s.tipo, s.bd, s.id, dados, false, false)) {
    e.mensagem(e.edit.Mensagem(), 4);
    return;
  }
  if (!e.edit.EditarDocumento(escreve, !editar, ficheiro, dados, imprimir, apagaDepois, true)) {
    e.mensagem(e.edit.Mensagem(), 4);
    return;
  }
  if (editar) {
    e.anexos->Poe(i, QStringLiteral("Accao"), 1);
    e.anexosAlterados = true;
    marcaAlterado(e);
  }
}

namespace {

bool guardarComo(Estado &e, const QString &proposto, const QString &extensao, QString &caminho) {
  QString nome = proposto, titulo;
  QString filtro = QStringLiteral("Ficheiro *.") + extensao + QStringLiteral("|*.") + extensao;
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoGravar(nome, titulo, true, filtro, indice, QString(),
                                      QStringLiteral("Guardar ficheiro como ..."), extensao, &e.w, opcoes))
    return false;
  caminho = nome;
  return true;
}

bool semDocumentoArquivado(Estado &e) {
  if (!e.k.documento.marcada(e.w) || e.conteudo.editado || e.conteudo.externo) {
    e.mensagem(QStringLiteral("Registo sem documento arquivado."));
    return true;
  }
  return false;
}

} // namespace

void exportaDocumento(Estado &e) {
  if (semDocumentoArquivado(e))
    return;
  QString caminho;
  if (!guardarComo(e, Arquivador::NomeDocumento(e.k.nome.em(e.w)->text(), e.idActual(), e.conteudo.tipo),
                   e.conteudo.tipo, caminho))
    return;
  if (!e.edit.ExportDocumento(*e.w.Ligacao(), ClsPlicEditSys::TipoDocumento, e.idActual(), caminho,
                              e.k.bd.em(e.w)->text().trimmed()))
    e.mensagem(e.edit.Mensagem(), 4);
}

void exportaAnexoVersao(Estado &e) {
  const Escolhido s = escolhido(e);
  if (!escolhidoGuardado(e, s, true))
    return;
  QString caminho;
  const QString nome = s.tipo == ClsPlicEditSys::TipoVersao
                           ? Arquivador::NomeVersaoExportada(e.idActual(), s.numVersao, s.tipoFicheiro)
                           : s.nome;
  if (!guardarComo(e, nome, s.tipoFicheiro, caminho))
    return;
  if (!e.edit.ExportDocumento(*e.w.Ligacao(), s.tipo, s.id, caminho, s.bd))
    e.mensagem(e.edit.Mensagem(), 4);
}

namespace {

// Hands the exported content to the desktop's mail client, to the addresses
// the clerk picks; nothing is recorded.
void enviaFicheiro(Estado &e, const QString &ficheiro, bool anexo) {
  Cls07Email mail;
  mail.Iniciar();
  if (EscolheDestinatarios())
    EscolheDestinatarios()(&e.w, mail);
  if (!mail.ok())
    return;
  const QString assunto =
      anexo ? QStringLiteral("ENVIAR ") : QStringLiteral(" ENVIAR ") + e.k.descricao.em(e.w)->text();
  const QString corpo = anexo ? QStringLiteral("Enviar ficheiro anexo") : QStringLiteral("Documento em anexo");
  if (mail.EnviarDocumentoMail(assunto, corpo, ficheiro, QString(), -1, -1))
    return;
  if (!mail.UserCancel())
    e.mensagem(mail.Mensagem(), 4);
}

} // namespace

void enviaDocumento(Estado &e) {
  if (semDocumentoArquivado(e))
    return;
  const QString ficheiro =
      QDir(e.pasta.path()).filePath(Arquivador::NomeDocumento(e.k.nome.em(e.w)->text(), e.idActual(), e.conteudo.tipo));
  e.edit.AddToDelete(ficheiro);
  if (!e.edit.ExportDocumento(*e.w.Ligacao(), ClsPlicEditSys::TipoDocumento, e.idActual(), ficheiro,
                              e.k.bd.em(e.w)->text().trimmed())) {
    e.mensagem(e.edit.Mensagem(), 4);
    return;
  }
  enviaFicheiro(e, ficheiro, false);
}

void enviaAnexoVersao(Estado &e) {
  const Escolhido s = escolhido(e);
  if (!escolhidoGuardado(e, s, false))
    return;
  const QString ficheiro = QDir(e.pasta.path()).filePath(s.nome);
  e.edit.AddToDelete(ficheiro);
  if (!e.edit.ExportDocumento(*e.w.Ligacao(), s.tipo, s.id, ficheiro, s.bd)) {
    e.mensagem(e.edit.Mensagem(), 4);
    return;
  }
  enviaFicheiro(e, ficheiro, true);
}

void eliminaVersao(Estado &e) {
  const Escolhido s = escolhido(e);
  if (s.id <= 0)
    return;
  if (!e.direitoAnexar()) {
    e.mensagem(QStringLiteral("Não tem permissões para executar esta operação."), 1);
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a eliminação desta versão do documento?"), kCorvalume, 5, 0,
                                   &e.w))
    return;
  DbConnection &cn = *e.w.Ligacao();
  QString erro;
  if (!Arquivador::PreparaBases(cn, {s.bd}, {}, erro)) {
    e.mensagem(erro, 4);
    return;
  }
  const QString conteudo = ClsPlicTabelas::Qualifica(cn, s.bd, QStringLiteral("Versao"), {}, &erro);
  DbTransaction t(cn);
  // The version's row, then its contents in its archive database.
  if (!t.isOpen() || (!s.bd.isEmpty() && conteudo.isEmpty()) ||
      !cn.exec(QStringLiteral("DELETE FROM PlicVersao WHERE IdVersao = ?"), {s.id}) ||
      (!conteudo.isEmpty() && !cn.exec(QStringLiteral("DELETE FROM %1 WHERE IdVersao = ?").arg(conteudo), {s.id})) ||
      !t.commit()) {
    QString m = QStringLiteral("ERRO A ELIMINAR VERSÃO");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro.isEmpty() ? cn.lastError() : erro);
    return;
  }
  carregaVersoesAnexos(e);
}

} // namespace frmArquivador::Interno
