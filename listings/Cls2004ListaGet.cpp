/*
 * Looks up one listing by its number with a bound query and copies the row's columns into the
 * object's fields. Valida and Mensagem carry the outcome to the caller.
 */
#include "Cls2004ListaGet.h"

#include "core/RotinasEsquema.h"
#include "core/RotinasFormato.h"

#include <QSqlQuery>

bool Cls2004ListaGet::GetListagem(int numero) {
  Numero = numero;
  // The not-found outcome is set first, so the exit on an empty result only has to return.
  Valida = false;
  Mensagem = QStringLiteral("Listagem Nº %1 não existe no sistema.").arg(numero);
  const QString falha = QStringLiteral("FALHA AO PESQUISAR LISTAGEM :");
  if (!AdoCn) {
    Mensagem = falha + QStringLiteral("Sem ligação à base de dados.");
    return false;
  }
  QSqlQuery q;
  if (!AdoCn->query(q,
                    QStringLiteral("SELECT * FROM %1 WHERE NumListagem = ?")
                        .arg(CV2004RotinasBase::TabelaListagensBase(QString())),
                    {numero})) {
    Mensagem = falha + AdoCn->lastError();
    return false;
  }
  if (!q.next())
    return false;
  // A NULL column reads as empty text, so Especial becomes false and the numbers become 0.
  const auto texto = [&](const char *c) { return q.value(QString::fromLatin1(c)).toString().trimmed(); };
  nome = texto("DescListagem");
  Especial = texto("TemListagem").toInt() == 1;
  const QString data = texto("DataListagem");
  DATA = CV2004RotinasBase::TextoParaData(data, m_relogio->hoje());
  Impressora = texto("ImpressoraListagem");
  Layout = q.value(QStringLiteral("ConfListagem")).toByteArray();
  MenuNome = texto("NomeMenuListagem");
  MenuNumero = texto("MenuListagem").toInt();
  Versao = texto("VersaoListagem");
  FormNumero = texto("FormListagem").toInt();
  // The not-found text set at the start would otherwise outlive a successful read.
  Mensagem.clear();
  Valida = true;
  return true;
}
