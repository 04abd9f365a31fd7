// What a user screen's control entry gives the control built for it: the
// background paints on every kind (a label and a check box too, a list's
// button as well as its box), a number shows the format's decimals and
// grouping and takes no more digits than the entry's length, a text of lines
// no more characters, and a control Tab passes over still takes a click.
#include "forms/RecordWindowEntrada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

CampoEcra entrada(const char *kind) {
  CampoEcra c;
  c.Objecto = QString::fromLatin1(kind);
  return c;
}

TEST(EntradaEcra, TheBackgroundPaintsOnEveryKindAndTheTextTakesItsColour) {
  // Red on green, and the entry's own black on white, which a desktop of other colours does not keep.
  const struct {
    quint32 cor, fundo;
    QColor texto, base;
  } cores[] = {{0x0000FF, 0x00C800, QColor(255, 0, 0), QColor(0, 200, 0)},
               {0x000000, 0xFFFFFF, QColor(0, 0, 0), QColor(255, 255, 255)}};
  for (const auto &par : cores) {
    struct Caso {
      const char *kind;
      std::unique_ptr<QWidget> w;
      QPalette::ColorRole fundo;
      bool preenche;
    };
    Caso casos[] = {{"LBL", std::make_unique<QLabel>(), QPalette::Window, true},
                    {"FLAG", std::make_unique<QCheckBox>(), QPalette::Window, true},
                    {"LIST", std::make_unique<QComboBox>(), QPalette::Button, false},
                    {"TXT", std::make_unique<QLineEdit>(), QPalette::Base, false},
                    {"NUM", std::make_unique<QDoubleSpinBox>(), QPalette::Base, false}};
    for (Caso &k : casos) {
      SCOPED_TRACE(testing::Message() << k.kind << " " << par.base.name().toStdString());
      QPalette desktop = k.w->palette();
      for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        desktop.setColor(r, QColor(200, 200, 200));
      for (QPalette::ColorRole r : {QPalette::Base, QPalette::Window, QPalette::Button})
        desktop.setColor(r, QColor(40, 40, 40));
      k.w->setPalette(desktop);
      CampoEcra c = entrada(k.kind);
      c.Cor = par.cor; // red in the low byte
      c.CorFundo = par.fundo;
      EntradaEcra::Aplica(c, k.w.get());
      EXPECT_EQ(k.w->palette().color(k.fundo), par.base);
      EXPECT_EQ(k.w->palette().color(QPalette::Base), par.base);
      EXPECT_EQ(k.w->palette().color(QPalette::Text), par.texto);
      EXPECT_EQ(k.w->palette().color(QPalette::WindowText), par.texto);
      EXPECT_EQ(k.w->autoFillBackground(), k.preenche);
    }
  }
  // A system colour takes the platform's colour of its use.
  QLabel l;
  CampoEcra c = entrada("LBL");
  c.CorFundo = 0x8000000F; // a button's face
  EntradaEcra::Aplica(c, &l);
  EXPECT_EQ(l.palette().color(QPalette::Window), QLabel().palette().color(QPalette::Button));
}

TEST(EntradaEcra, ANumberShowsItsFormatAndTakesTheDigitsItsLengthGives) {
  const struct {
    const char *formato;
    int semFormato, casas;
    bool agrupa;
  } casos[] = {
      {"#,##0.00", 4, 2, true}, {"0000", 4, 0, false}, {"#0.0", 2, 1, false}, {"", 4, 4, false}, {"", 2, 2, false}};
  for (const auto &k : casos) {
    SCOPED_TRACE(k.formato);
    CampoEcra c = entrada("NUM");
    c.Formato = QString::fromLatin1(k.formato);
    EXPECT_EQ(EntradaEcra::Casas(c, k.semFormato), k.casas);
    QDoubleSpinBox n;
    n.setRange(-1e12, 1e12);
    n.setDecimals(EntradaEcra::Casas(c, k.semFormato));
    c.MaxLength = 3;
    EntradaEcra::Aplica(c, &n);
    EXPECT_EQ(n.isGroupSeparatorShown(), k.agrupa);
    n.setValue(12345);
    EXPECT_LT(n.value(), 1000.0) << "three digits before the decimals";
    EXPECT_GT(n.maximum(), 999.0 - 1e-9);
  }
}

TEST(EntradaEcra, TextsTakeTheEntrysLengthAndTabPassesOverWhatTheEntrySays) {
  CampoEcra c = entrada("TXT");
  c.MaxLength = 6;
  c.TabStop = false;
  QLineEdit e;
  EntradaEcra::Aplica(c, &e);
  EXPECT_EQ(e.maxLength(), 6);
  EXPECT_EQ(e.focusPolicy(), Qt::ClickFocus);
  QLineEdit coluna; // a box its column already holds to fewer characters keeps them
  coluna.setMaxLength(4);
  EntradaEcra::Aplica(c, &coluna);
  EXPECT_EQ(coluna.maxLength(), 4);
  CampoEcra lin = entrada("LIN");
  lin.MaxLength = 5;
  QPlainTextEdit t;
  EntradaEcra::Aplica(lin, &t);
  t.setPlainText(QStringLiteral("abcdefgh"));
  EXPECT_EQ(t.toPlainText(), QStringLiteral("abcde"));
  EXPECT_EQ(t.focusPolicy(), QPlainTextEdit().focusPolicy()) << "Tab stops on it";
}

TEST(EntradaEcra, ACheckBoxStandsOnTheSideItsAlignmentGives) {
  // 0 puts the box before its caption, 1 after it; a value a check box does not take leaves it as it was.
  const struct {
    int alinhamento;
    Qt::LayoutDirection antes, depois;
  } casos[] = {{1, Qt::LeftToRight, Qt::RightToLeft},
               {0, Qt::RightToLeft, Qt::LeftToRight},
               {2, Qt::LeftToRight, Qt::LeftToRight}};
  for (const auto &k : casos) {
    SCOPED_TRACE(k.alinhamento);
    CampoEcra c = entrada("FLAG");
    c.Alignment = k.alinhamento;
    QCheckBox b(QStringLiteral("Activo"));
    b.setLayoutDirection(k.antes);
    EntradaEcra::Aplica(c, &b);
    EXPECT_EQ(b.layoutDirection(), k.depois);
  }
}

} // namespace
