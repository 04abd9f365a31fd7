// A workstation set up in another language still shows amounts and dates the
// Portuguese way, and Qt's own dialogs in Portuguese; the setting may choose
// another locale.
#include "app/Localizacao.h"
#include "platform/widgets/TraducoesQt.h"

#include "core/RotinasFormato.h"
#include "platform/sys/AppSettings.h"

#include "platform/testsupport/AspectoJanela.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LocalizacaoTest : public ::testing::Test {
protected:
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
  void TearDown() override {
    AppSettings::DeleteSetting(QStringLiteral("Quorvent"), QStringLiteral("Geral"), QStringLiteral("Localizacao"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
  }
};

TEST_F(LocalizacaoTest, AmountsAndDatesArePortugueseUnderTheCLocale) {
  ASSERT_EQ(CV2004RotinasBase::FormataNumero(Money(), QStringLiteral("#,##0.00")), QStringLiteral("0.00"))
      << "the test must start from a machine locale that is not Portuguese";
  Localizacao::Aplica();
  EXPECT_EQ(CV2004RotinasBase::FormataNumero(Money(), QStringLiteral("#,##0.00")), QStringLiteral("0,00"));
  // Thousands grouped with a point, as Portuguese accounts write them (the
  // locale data's own separator is a no-break space).
  EXPECT_EQ(CV2004RotinasBase::FormataNumero(Money::fromRaw(12345678900), QStringLiteral("#,##0.00")),
            QStringLiteral("1.234.567,89"));
  EXPECT_EQ(CV2004RotinasBase::FormataData(QDate(2026, 3, 9), QStringLiteral("d MMMM yyyy")),
            QStringLiteral("9 março 2026"));
}

TEST_F(LocalizacaoTest, TheSettingChoosesAnotherLocaleAndAnUnknownNameKeepsPortuguese) {
  struct Caso {
    const char *definicao;
    const char *esperado;
  };
  for (const Caso &c : {Caso{"", "pt_PT"}, Caso{"en_GB", "en_GB"}, Caso{"nada_disto", "pt_PT"}}) {
    ASSERT_TRUE(AppSettings::SaveSetting(QStringLiteral("Quorvent"), QStringLiteral("Geral"),
                                         QStringLiteral("Localizacao"), QString::fromLatin1(c.definicao)));
    EXPECT_EQ(Localizacao::Nome(), QString::fromLatin1(c.esperado)) << c.definicao;
  }
  ASSERT_TRUE(AppSettings::SaveSetting(QStringLiteral("Quorvent"), QStringLiteral("Geral"),
                                       QStringLiteral("Localizacao"), QStringLiteral("en_GB")));
  Localizacao::Aplica();
  EXPECT_EQ(CV2004RotinasBase::FormataNumero(Money::fromRaw(12345678900), QStringLiteral("#,##0.00")),
            QStringLiteral("1,234,567.89"));
}

} // namespace

// Qt's own dialogs (the file and print dialogs, the standard keys) speak
// Portuguese once the program's locale is applied.
TEST_F(LocalizacaoTest, QtsOwnDialogsSpeakPortuguese) {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
  Localizacao::Aplica();
  const auto ingles = [](QWidget &w, const QString &nome) {
    w.show();
    QApplication::processEvents();
    QStringList r;
    for (const QString &f : aspecto::verifica(&w, nome))
      if (f.contains(QStringLiteral("texto em inglês")))
        r << f;
    return r;
  };
  QFileDialog ficheiro(nullptr, QStringLiteral("Exportar Documento"));
  ficheiro.setOption(QFileDialog::DontUseNativeDialog);
  ficheiro.setAcceptMode(QFileDialog::AcceptSave);
  QStringList faltas = ingles(ficheiro, QStringLiteral("QFileDialog"));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
  QPrinter impressora;
  QPrintDialog imprimir(&impressora);
  faltas = ingles(imprimir, QStringLiteral("QPrintDialog"));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
  QDialogButtonBox teclas(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  faltas = ingles(teclas, QStringLiteral("QDialogButtonBox"));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

// Qt ships its dialogs' texts whole only in Brazilian Portuguese: the program's
// own catalogue gives them as Portugal writes them, and nothing Brazilian shows
// in the dialogs the program opens.
TEST_F(LocalizacaoTest, QtsOwnDialogsSpeakEuropeanPortuguese) {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
  Localizacao::Aplica();
  struct Caso {
    const char *contexto, *texto, *comentario, *esperado;
  };
  for (const Caso &c :
       {Caso{"QPrintDialog", "Print to File (PDF)", nullptr, "Imprimir para ficheiro (PDF)"},
        Caso{"QPrintWidget", "Output &file:", nullptr, "&Ficheiro de saída:"},
        Caso{"QPrintPreviewDialog", "Print Preview", nullptr, "Pré-visualização da impressão"},
        Caso{"QPlatformTheme", "Save", nullptr, "Guardar"}, Caso{"QFileDialog", "Delete", nullptr, "Eliminar"},
        Caso{"QFileDialog", "All files (*)", nullptr, "Todos os ficheiros (*)"},
        Caso{"QAbstractFileIconProvider", "Folder", "All other platforms", "Pasta"},
        Caso{"QColorDialog", "Select Color", nullptr, "Seleccionar cor"},
        Caso{"QWidgetTextControl", "Select All", nullptr, "Seleccionar tudo"}})
    EXPECT_EQ(QCoreApplication::translate(c.contexto, c.texto, c.comentario), QString::fromUtf8(c.esperado))
        << c.contexto << " " << c.texto;

  // Every text the dialogs show: captions, keys, list items.
  const auto textos = [](QWidget &w) {
    w.show();
    QApplication::processEvents();
    QStringList r;
    for (QWidget *f : w.findChildren<QWidget *>()) {
      if (auto *l = qobject_cast<QLabel *>(f))
        r << l->text();
      else if (auto *b = qobject_cast<QAbstractButton *>(f))
        r << b->text();
      else if (auto *c = qobject_cast<QComboBox *>(f))
        for (int i = 0; i < c->count(); ++i)
          r << c->itemText(i);
    }
    r << w.windowTitle();
    return r;
  };
  const QStringList brasileiras = {QStringLiteral("arquivo"),      QStringLiteral("salvar"),
                                   QStringLiteral("excluir"),      QStringLiteral("usuário"),
                                   QStringLiteral("tela"),         QStringLiteral("visualizar"),
                                   QStringLiteral("configurações")};
  QPrinter impressora;
  QPrintDialog imprimir(&impressora);
  QFileDialog ficheiro(nullptr, QStringLiteral("Exportar Documento"));
  ficheiro.setOption(QFileDialog::DontUseNativeDialog);
  ficheiro.setAcceptMode(QFileDialog::AcceptSave);
  QDialogButtonBox teclas(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults);
  for (QWidget *w : std::initializer_list<QWidget *>{&imprimir, &ficheiro, &teclas})
    for (const QString &t : textos(*w))
      for (const QString &b : brasileiras)
        EXPECT_FALSE(t.contains(b, Qt::CaseInsensitive)) << w->metaObject()->className() << ": " << t.toStdString();
  const QStringList chaves = textos(teclas);
  EXPECT_TRUE(chaves.contains(QStringLiteral("Guardar"))) << chaves.join(QLatin1Char('|')).toStdString();
}

// The file dialog's list dates its files in the program's locale and names a
// folder in Portuguese, whatever the machine's locale: the locale Qt takes for
// the system's is named before the application is built.
TEST_F(LocalizacaoTest, TheFileDialogsListDatesAndNamesInPortuguese) {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
  Localizacao::Aplica();
  EXPECT_EQ(QLocale::system().monthName(12), QStringLiteral("dezembro"));
  QTemporaryDir pasta;
  ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Recibos")));
  QFileSystemModel modelo;
  const QModelIndex raiz = modelo.setRootPath(pasta.path());
  QTRY_COMPARE_WITH_TIMEOUT(modelo.rowCount(raiz), 1, 5000);
  const QModelIndex recibos = modelo.index(0, 0, raiz);
  EXPECT_EQ(modelo.data(modelo.index(0, 2, raiz)).toString(), QStringLiteral("Pasta"));
  const QString data = modelo.data(modelo.index(0, 3, raiz)).toString();
  const QDateTime quando = QFileInfo(modelo.filePath(recibos)).lastModified();
  EXPECT_TRUE(data.startsWith(quando.toString(QStringLiteral("dd/MM/yy")))) << data.toStdString();
}

// The environment the program gives Qt: times, messages and money in its
// locale; a machine-wide LC_ALL no longer speaks for them, and the other
// categories keep the machine's value.
TEST(LocalizacaoAmbiente, TimesMessagesAndMoneyTakeTheProgramsLocale) {
  const QByteArray antes[] = {qgetenv("LC_ALL"), qgetenv("LANG"), qgetenv("LC_TIME"), qgetenv("LC_MESSAGES"),
                              qgetenv("LC_MONETARY")};
  qputenv("LC_ALL", "C");
  qputenv("LANG", "en_US.UTF-8");
  TraducoesQt::PreparaAmbiente(QStringLiteral("pt_PT"));
  EXPECT_FALSE(qEnvironmentVariableIsSet("LC_ALL"));
  EXPECT_EQ(qgetenv("LANG"), QByteArray("C"));
  EXPECT_EQ(qgetenv("LC_TIME"), QByteArray("pt_PT.UTF-8"));
  EXPECT_EQ(qgetenv("LC_MESSAGES"), QByteArray("pt_PT.UTF-8"));
  EXPECT_EQ(qgetenv("LC_MONETARY"), QByteArray("pt_PT.UTF-8"));
  qunsetenv("LC_ALL");
  qputenv("LANG", "en_GB.UTF-8");
  TraducoesQt::PreparaAmbiente(QStringLiteral("pt_PT"));
  EXPECT_EQ(qgetenv("LANG"), QByteArray("en_GB.UTF-8"));
  const char *nomes[] = {"LC_ALL", "LANG", "LC_TIME", "LC_MESSAGES", "LC_MONETARY"};
  for (int i = 0; i < 5; ++i)
    antes[i].isNull() ? qunsetenv(nomes[i]) : qputenv(nomes[i], antes[i]);
}
