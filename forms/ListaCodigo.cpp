/*
 * Builds a combo box beside the code box and keeps the two in step, with the code box as the
 * master. A change of its text selects the matching row with signals blocked, while a row picked
 * by the user writes the code and then runs the box's leaving check. Cria does the wiring once; Le
 * may be called again to refill the rows.
 */
#include "ListaCodigo.h"
#include "RecordWindow.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/SegueActivo.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlQuery>

namespace ListaCodigo {

namespace {

// Searches nested layouts depth first. Items that are widgets or spacers have no layout, so the
// null test ends their branch.
QBoxLayout *caixaDe(QLayout *l, QWidget *w) {
  if (!l)
    return nullptr;
  auto *b = qobject_cast<QBoxLayout *>(l);
  if (b && b->indexOf(w) >= 0)
    return b;
  for (int i = 0; i < l->count(); ++i)
    if (QBoxLayout *d = caixaDe(l->itemAt(i)->layout(), w))
      return d;
  return nullptr;
}

void segueCodigo(RecordWindow &w, QComboBox &lista) {
  const QSignalBlocker b(&lista);
  // A code not in the list gives index -1, which leaves no row selected.
  lista.setCurrentIndex(lista.findData(w.Codigo()->text().trimmed()));
}

} // namespace

QBoxLayout *LinhaDoCodigo(RecordWindow &w) {
  QWidget *pai = w.Codigo()->parentWidget();
  return pai ? caixaDe(pai->layout(), w.Codigo()) : nullptr;
}

void Le(RecordWindow &w, QComboBox &lista, const QString &sql) {
  const QSignalBlocker b(&lista);
  lista.clear();
  QSqlQuery q;
  // Without a connection, or when the query fails, the list stays empty.
  if (DbConnection *cn = w.Ligacao(); cn && cn->query(q, sql))
    while (q.next()) {
      const QString codigo = q.value(0).toString().trimmed();
      lista.addItem(QStringLiteral("%1 - %2").arg(codigo, q.value(1).toString().trimmed()), codigo);
    }
  segueCodigo(w, lista);
}

QComboBox *Cria(RecordWindow &w, const QString &nome, const QString &sql) {
  QLineEdit *codigo = w.Codigo();
  auto *lista = new QComboBox(codigo->parentWidget());
  lista->setObjectName(nome);
  lista->setMinimumContentsLength(24);
  lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  if (QBoxLayout *linha = LinhaDoCodigo(w))
    linha->insertWidget(linha->indexOf(codigo) + 1, lista);
  SegueActivo(codigo, lista); // the list enabled and disabled with the code box
  Le(w, *lista, sql);
  QObject::connect(codigo, &QLineEdit::textChanged, lista, [&w, lista] { segueCodigo(w, *lista); });
  // The activated signal comes from the user's choice and not from setCurrentIndex, so following
  // the code box cannot start this.
  QObject::connect(lista, &QComboBox::activated, &w, [&w, lista](int i) {
    const QString escolhido = lista->itemData(i).toString();
    if (escolhido.isEmpty())
      return;
    if (w.Codigo()->text().trimmed() != escolhido)
      w.Codigo()->setText(escolhido);
    if (w.CodigoAlterado())
      w.ValidaSaidaCodigo();
  });
  return lista;
}

QString SqlFuncionariosProcessados(RecordWindow &w) {
  // Ordered as text, "10" would come before "9"; the cast orders by number.
  const QString ordem =
      w.Ligacao() ? w.Ligacao()->dialect().castInteger(QStringLiteral("NumPessoa")) : QStringLiteral("NumPessoa");
  return QStringLiteral("SELECT NumPessoa, NomePessoa FROM Funcionario WHERE IdStatus IN (SELECT IdStatus FROM "
                        "Status WHERE RTRIM(ProcessaStatus) <> '1' AND RTRIM(ProcessaStatus) <> '3') ORDER BY %1")
      .arg(ordem);
}

} // namespace ListaCodigo
