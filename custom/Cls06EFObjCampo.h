#pragma once
// One user screen's definition: its header (table, key, titles, size, the
// free rule it runs, the detail list, the tab captions) and one entry per
// control (kind, place and size in twips, bound column, captions, formats,
// lists, look-up source, its own query). A plain value saved as one
// versioned block (the ObjEcran column of Ecran and the screen files); what
// the designer draws is what the record windows build.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

struct CampoEcra {
  QString Objecto; // "LBL", "TXT", "LIN", "NUM", "DATA", "FLAG", "LIST", "COMBO", "COD", "DESC", "ETQ"
  int Topo = 0, Esquerda = 0, Largura = 0, Altura = 0, MaxLength = 0; // twips; characters
  QString Coluna;                                                     // bound column; empty: unbound
  QString texto;                                                      // caption of a label or check box
  QString Formato;                                                    // display format of a number
  QString Lista;                                                      // items of a fixed list: "Pequeno;1;Médio;2;"
  QString ListFieldBox1;                                              // look-up: first shown column
  QString ListFieldBox2;                                              // look-up: second shown column
  QString BoundField;                                                 // look-up: key column
  QString SQLTable;                                                   // look-up: table
  QString SqlWHERE;                                                   // look-up: condition of its rows
  QString FieldSQL; // query that fills an unbound control; "![I]" the record's id
  int WidthBox1 = 0;
  int Alignment = 0, IndexObj = 0, TabIndex = 0;
  bool CheckBox = false, TabStop = true, Editavel = true;
  quint32 Cor = 0, CorFundo = 0xFFFFFF;
  QString LetraName;
  double LetraSize = 0;
  bool LetraBold = false, LetraItalic = false, LetraStrikethru = false, LetraUnderline = false;

  // The items of a fixed list as (text, number): pairs "text;number;", a
  // trailing text without ";" dropped, a number that is none read as 0.
  QVector<QPair<QString, int>> Itens() const;
  bool operator==(const CampoEcra &) const = default;
};

// The colours a control of a screen takes: the system colours the designer
// offers, each stored as 0x80000000 plus the system colour's index, in the
// order of the designer's list.
struct CorEcra {
  const char *nome;
  quint32 valor;
};
inline constexpr CorEcra kCoresEcra[] = {{"Barra Activa", 0x80000002},
                                         {"Texto Barra Activa", 0x80000009},
                                         {"Face Botao", 0x8000000F},
                                         {"Texto Botao", 0x80000012},
                                         {"Fundo", 0x80000005},
                                         {"Texto", 0x80000008},
                                         {"DeskTop", 0x80000001},
                                         {"Barra Inactiva", 0x80000003},
                                         {"Texto Barra Inactiva", 0x80000013},
                                         {"Barra Menu", 0x80000004},
                                         {"Texto Menu", 0x80000007}};
// The name of a stored colour, "N/Definida" when it is none of the list's.
QString NomeDaCor(quint32 valor);
// The position in the list of the colour of that name (exactly), -1 for none.
int IndiceDaCor(const QString &nome);
// The list's names and stored values, in its order.
QStringList NomesDasCores();
QVariantList ValoresDasCores();

struct Cls06EFObjCampo {
  QString Tabela, ChaveID, NomeMenu;
  QString TituloLista, TituloFicha, TituloDetalhes;
  QString SQLDetalhes; // the detail list's query, "![I]" or "![i]" the record's id
  int Menu = 0;
  int FormAltura = 0, FormLargura = 0; // twips
  QString FormVersao;
  int Regra = 0;      // the free rule the screen runs
  QString Caption[2]; // 0: the extra fields' tab, 1: the detail tab
  QString FormNome;
  bool EcraActivo = false;
  bool DetalhesActivos = false;
  QVector<CampoEcra> campos;
  // The positions of the controls in the order Tab visits them: by their
  // stored TabIndex, controls of equal order in the screen's order.
  static QVector<int> OrdemTabulacao(const QVector<CampoEcra> &campos);

  QString TabCaption(int i) const { return i == 0 ? Caption[0] : Caption[1]; }
  bool operator==(const Cls06EFObjCampo &) const = default;

  // The stored block: {"tipo": "Quorvent.Ecra", "versao": 1, ...}.
  static constexpr int Versao = 1;
  static QString TipoBloco();
  QByteArray Guarda() const;
  // Reads a block; false with a Portuguese message for a block of another
  // kind or version, damaged or truncated. An empty block is an empty screen.
  static bool Le(const QByteArray &bloco, Cls06EFObjCampo &def, QString &erro);
  // What the definition cannot run with: a control outside the screen (when
  // the screen has a size), a bound column, table or key that is no plain
  // name, two controls bound to one column. Empty when sound.
  QString Verifica() const;
  // A plain SQL name: a letter or "_", then letters, digits or "_".
  static bool NomeValido(const QString &nome);
  // A screen's query (a field's, its detail list's) with the record's id in digits at every "![I]" and "![i]",
  // quoted text included; any other text as written.
  static QString ComId(const QString &sql, qint64 id);
};
