#include "TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace TraducoesQt {

namespace {
std::vector<std::unique_ptr<QTranslator>> &instalados() {
  static std::vector<std::unique_ptr<QTranslator>> t;
  return t;
}

// The catalogue for the locale, or for another country of its language.
std::unique_ptr<QTranslator> carrega(const QString &catalogo, const QLocale &local, const QString &pasta) {
  auto t = std::make_unique<QTranslator>();
  if (t->load(local, catalogo, QStringLiteral("_"), pasta))
    return t;
  for (const QLocale &outro : QLocale::matchingLocales(local.language(), QLocale::AnyScript, QLocale::AnyTerritory)) {
    if (outro.territory() == local.territory())
      continue;
    if (t->load(outro, catalogo, QStringLiteral("_"), pasta))
      return t;
  }
  return nullptr;
}
} // namespace

int Instala(const QLocale &local) {
  auto &lista = instalados();
  for (auto &t : lista)
    QCoreApplication::removeTranslator(t.get());
  lista.clear();
  const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // The last installed is asked first: the country's own "qt" catalogue
  // speaks before the "qtbase" one that may come from another country.
  for (const QString &catalogo : {QStringLiteral("qtbase"), QStringLiteral("qt")}) {
    if (auto t = carrega(catalogo, local, pasta)) {
      QCoreApplication::installTranslator(t.get());
      lista.push_back(std::move(t));
    }
  }
  // Ours last, so asked first: only for Portugal's Portuguese, whose Qt
  // catalogue lacks what the Brazilian one would fill in.
  if (local.language() == QLocale::Portuguese && local.territory() == QLocale::Portugal) {
    auto t = std::make_unique<QTranslator>();
    if (t->load(QStringLiteral(":/traducoes/qtbase_pt_PT.qm"))) {
      QCoreApplication::installTranslator(t.get());
      lista.push_back(std::move(t));
    }
  }
  return int(lista.size());
}

void PreparaAmbiente(const QString &nome) {
  // LC_ALL would speak for every category: its value goes to LANG, which
  // speaks for those not named below.
  const QByteArray todas = qgetenv("LC_ALL");
  if (!todas.isEmpty()) {
    qputenv("LANG", todas);
    qunsetenv("LC_ALL");
  }
  const QByteArray local = nome.toLatin1() + ".UTF-8";
  for (const char *categoria : {"LC_TIME", "LC_MESSAGES", "LC_MONETARY"})
    qputenv(categoria, local);
}

} // namespace TraducoesQt
