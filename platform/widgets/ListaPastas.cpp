/*
 * Fills a drive combo and a folder list for browsing, with each entry carrying its path as data so
 * that callers need not parse the text shown.
 */
#include "ListaPastas.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalBlocker>

namespace ListaPastas {

void CarregaDrives(QComboBox &drives) {
  for (const QFileInfo &d : QDir::drives())
    drives.addItem(QDir::toNativeSeparators(d.absolutePath()), d.absolutePath());
}

void AcertaDrive(QComboBox &drives, const QString &pasta) {
  const QSignalBlocker b(&drives);
  // Roots are compared from the last to the first and the first match wins; with no match the
  // combo stays as it was.
  for (int i = drives.count() - 1; i >= 0; --i)
    if (pasta.startsWith(drives.itemData(i).toString())) {
      drives.setCurrentIndex(i);
      break;
    }
}

void MostraSubpastas(QListWidget &lista, const QString &pasta) {
  const QDir d(pasta);
  const QString caminho = d.absolutePath();
  lista.clear();
  QDir acima(caminho);
  // At a root there is no parent to go to, so no ".." is added.
  if (acima.cdUp() && acima.absolutePath() != caminho) {
    auto *i = new QListWidgetItem(QStringLiteral(".."), &lista);
    i->setData(Qt::UserRole, acima.absolutePath());
  }
  for (const QFileInfo &f : d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto *i = new QListWidgetItem(f.fileName(), &lista);
    i->setData(Qt::UserRole, f.absoluteFilePath());
  }
}

} // namespace ListaPastas
