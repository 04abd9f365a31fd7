#pragma once
// The rights a level code of the document database's users grants. The code
// is read as one whole number (a half to the even neighbour): its hundreds
// digit 1 makes a supervisor, its tens digit 1 a document manager and its
// units digit 1 lets the user annul documents; any other digit grants
// nothing, and so do a text that is no number and a number beyond what a
// level code holds (a 16-bit number).
#include <QString>

struct NivelPlic {
  bool supervisor = false, gestor = false, anula = false;

  static NivelPlic Le(const QString &nivel);
};
